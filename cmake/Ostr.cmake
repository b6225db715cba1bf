# Shared build rules and the project's third-party dependencies (all Debian packages).

set(OSTR_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
set(OSTR_ASSETS_DIR ${PROJECT_SOURCE_DIR}/assets)
# The packed table database, written by tools/packer at build time.
set(OSTR_PACK_FILE ${PROJECT_BINARY_DIR}/packed/tables.pack)

if(OSTR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(OSTR_FUZZ)
  # Coverage and sanitizers in every library, so the fuzzers see the loaders' branches.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)

# Recast/Detour ship no CMake config.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
if(NOT TARGET dep::recast)
  add_library(dep::recast INTERFACE IMPORTED)
  target_include_directories(dep::recast INTERFACE ${RECAST_INCLUDE_DIR})
  target_link_libraries(dep::recast INTERFACE ${RECAST_DetourCrowd_LIBRARY} ${RECAST_Detour_LIBRARY} ${RECAST_Recast_LIBRARY})
endif()

if(OSTR_TESTS)
  find_package(GTest REQUIRED)
endif()
if(OSTR_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()

# ostr_library(<name> SOURCES <files...> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# One static library per source folder; headers are included by path from the project root
# ("platform/engine/GameObject.h").
function(ostr_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${OSTR_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# ostr_test(<name> SOURCES <files...> DEPS <targets...>)
# A GoogleTest program registered with CTest; tests run with the project root as working folder
# OSTR_ASSETS pointing at assets/; TestCommon::PackPath() gives the packed table database
# (one environment value only: gtest_discover_tests splits lists).
function(ostr_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${OSTR_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ostr_test_common GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "OSTR_ASSETS=${OSTR_ASSETS_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# ostr_bench(<name> SOURCES <files...> DEPS <targets...>)
function(ostr_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${OSTR_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# ostr_fuzz(<name> SOURCES <files...> DEPS <targets...>)
function(ostr_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# Adds every sub-folder (at any depth) of the current folder that has a CMakeLists.txt.
function(ostr_add_subfolders)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(dir ${list_file} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
