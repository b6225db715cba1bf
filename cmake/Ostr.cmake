# Shared build rules and the project's third-party dependencies (all Debian packages).

set(OSTR_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
set(OSTR_ASSETS_DIR ${PROJECT_SOURCE_DIR}/assets)
# The packed table database, written by tools/packer at build time.
set(OSTR_PACK_FILE ${PROJECT_BINARY_DIR}/packed/tables.pack)
# The sprite atlas index, written by tools/art at build time beside its pages.
set(OSTR_ART_INDEX ${PROJECT_BINARY_DIR}/packed/art.json)

# OSTR_SANITIZE: OFF, "address" (address and undefined behaviour; ON means the same) or "thread".
# -O1 keeps the sanitized test run quick; the build stays Debug for its assertions.
if(OSTR_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=thread)
elseif(OSTR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1)
  add_link_options(-fsanitize=address,undefined)
endif()

if(OSTR_FUZZ)
  # Coverage and sanitizers in every library, so the fuzzers see the loaders' branches. The
  # function-type check is left out: with coverage on, clang 14 cannot emit its prologue data for
  # some coroutines ("Cannot represent a difference across sections").
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-omit-frame-pointer)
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
  # A folder of long tests sets OSTR_TEST_COST: CTest starts them first, so no core waits on one
  # of them at the end of a parallel run.
  if(NOT DEFINED OSTR_TEST_COST)
    set(OSTR_TEST_COST 0)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "OSTR_ASSETS=${OSTR_ASSETS_DIR}" COST ${OSTR_TEST_COST}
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
  add_dependencies(ostr_fuzzers ${name})
  # A short run from an empty corpus, as a smoke test of the fuzz build.
  add_test(NAME fuzz.${name} COMMAND ${name} -max_total_time=10 -rss_limit_mb=2048 -print_final_stats=0)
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

# Writes the link graph of every compiled target to link-graph.txt in the build folder, for
# tools/checks/include_check.py (every #include must be allowed by these links). One line each:
#   target <name> <type> <source folder> | source <name> <file> | link <name> <dep>
#   | interface <name> <dep>   (link: what it links; interface: what its users get with it)
function(ostr_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    ostr_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(ostr_write_link_graph)
  ostr_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(lines "")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE|INTERFACE_LIBRARY)$")
      continue()
    endif()
    get_target_property(dir ${t} SOURCE_DIR)
    string(APPEND lines "target ${t} ${type} ${dir}\n")
    get_target_property(sources ${t} SOURCES)
    foreach(s IN LISTS sources)
      if(NOT s STREQUAL "sources-NOTFOUND")
        string(APPEND lines "source ${t} ${s}\n")
      endif()
    endforeach()
    foreach(kind link interface)
      if(kind STREQUAL link)
        get_target_property(deps ${t} LINK_LIBRARIES)
      else()
        get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
      endif()
      foreach(d IN LISTS deps)
        # A static library's private links reach its users only as $<LINK_ONLY:...>: no headers.
        if(d MATCHES "^\\$<LINK_ONLY:" OR d MATCHES "NOTFOUND$")
          continue()
        endif()
        string(APPEND lines "${kind} ${t} ${d}\n")
      endforeach()
    endforeach()
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/link-graph.txt "${lines}")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL ostr_write_link_graph)
