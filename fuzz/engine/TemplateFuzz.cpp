// Templates are authored JSON: any text must give collected errors, never a crash or a throw.
// Each input is written as the template "Fuzz" beside a fixed "Panel" that it may nest, then
// validated (built, checked, destroyed) in one runtime that steps a frame per input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Driver.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"

namespace {

enum class Mode : int8_t { Off, On };

// Every kind of field the registry reads.
struct Probe : Engine::Component {
  std::string text;
  int32_t size = 0;
  uint8_t small = 0;
  float weight = 0;
  bool flag = false;
  Mode mode = Mode::Off;
  Engine::Vector2 offset;
  Engine::Vector3 place;
  Engine::Color color;
  Engine::Rect area;
  std::vector<float> weights;
  std::vector<std::string> names;
  Engine::Ref<Engine::GameObject> target;
  Engine::Ref<Probe> peer;
  std::vector<Engine::Ref<Probe>> peers;
};

struct World {
  std::filesystem::path root;
  std::filesystem::path file;
  Engine::Driver driver;

  static std::filesystem::path MakeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "template-fuzz-XXXXXX").string();
    std::filesystem::path dir = mkdtemp(pattern.data());
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates/Panel.json") << R"({"name": "Panel", "root": {"name": "Panel",
        "children": [{"name": "Title", "components": [{"type": "Fuzz.Probe", "text": "title"}]}]}})";
    std::ofstream(dir / "templates/Fuzz.json") << "{}";
    return dir;
  }

  World() : root(MakeRoot()), file(root / "templates/Fuzz.json") {
    // Above every level: template errors are expected by the thousand.
    Engine::Log::SetMinLevel(
        static_cast<Engine::LogLevel>(static_cast<int32_t>(Engine::LogLevel::Error) + 1));
    Engine::Assets::SetRoot(root);
    Engine::LayerNames::Set(5, "UI");
    Engine::ComponentRegistry::Register<Probe>("Fuzz.Probe")
        .Field("text", &Probe::text)
        .Field("size", &Probe::size)
        .Field("small", &Probe::small)
        .Field("weight", &Probe::weight)
        .Field("flag", &Probe::flag)
        .Field("mode", &Probe::mode)
        .Field("offset", &Probe::offset)
        .Field("place", &Probe::place)
        .Field("color", &Probe::color)
        .Field("area", &Probe::area)
        .Field("weights", &Probe::weights)
        .Field("names", &Probe::names)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("peers", &Probe::peers);
  }
  ~World() { std::filesystem::remove_all(root); }
  World(const World&) = delete;
  World& operator=(const World&) = delete;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  {
    std::ofstream out(world.file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Engine::Templates::ClearCache();
  (void)Engine::Templates::Validate("Fuzz");
  world.driver.Step();  // the destroyed tree goes at the frame's end
  return 0;
}
