// Opening the equipment and compose screens on a full inventory: six types of 289 pieces (every
// row of each type in turn, levels 1 to 30, one worn piece per type) and every currency at 10^6,
// headless with the real templates, pack and texts. Each iteration is one Show() and the frame
// that follows it (only the slots in view are made and bound); the screen is hidden again untimed. Target:
// each under 8 ms, half a 60 Hz frame.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Templates.h"
#include "platform/tabledb/Database.h"
#include "platform/tabledb/Enum.h"
#include "platform/ui/Screen.h"
#include "tests/data/Model.h"
#include "ui/framework/Localize.h"
#include "ui/framework/Manager.h"
#include "ui/framework/Registration.h"
#include "ui/screens/ComposePopup.h"
#include "ui/screens/ItemPopup.h"
#include "ui/screens/ItemRegistration.h"

namespace {

namespace UI = Ostrelvane::UI;
namespace Data = Ostrelvane::Data;

constexpr int32_t PIECES = Data::Item::MAX_OWNED_PER_TYPE;
constexpr ItemType TYPES[] = {ItemType::Weapon, ItemType::Armor, ItemType::Amulet,
                              ItemType::Belt,   ItemType::Glove, ItemType::Boots};

struct World {
  std::unique_ptr<Engine::Driver> driver;
  std::unique_ptr<DataTest::Model> model;
  UI::ItemPopup* equipment = nullptr;
  UI::ItemComposePopup* compose = nullptr;
};

World& Full() {
  static std::unique_ptr<World> world = [] {
    auto w = std::make_unique<World>();
    Gui::Screen::Reset();
    Engine::Assets::SetRoot(OSTR_ASSETS_DIR);
    Engine::Templates::ClearCache();
    UI::RegisterComponents();
    UI::RegisterItemComponents();
    Engine::Driver::Options options;
    options.screenSize = {1280, 720};
    w->driver = std::make_unique<Engine::Driver>(options);
    UI::Manager::Instance()->Initialize();
    w->driver->Step();
    if (!TableDb::Database::Default().LoadFile(OSTR_PACK_FILE).Ok()) std::abort();
    Ostrelvane::Localization::Reset();
    Ostrelvane::IOProcessManager::Reset();
    Ostrelvane::Localization::Initialize();
    UI::Localize::UseLocalization();
    Ostrelvane::Localization::SetLanguage("en");

    w->model = std::make_unique<DataTest::Model>();
    auto& item = w->model->item;
    int32_t identifier = 1;
    for (ItemType type : TYPES) {
      const auto* rows = item.GetItemInfos(type);
      if (rows == nullptr || rows->empty()) std::abort();
      for (int32_t i = 0; i < PIECES; ++i) {
        const auto& row = (*rows)[static_cast<size_t>(i) % rows->size()];
        item.SetOwnedItem(type, fmt::format("{:06x}", identifier++), row.idx, 1 + i % 30, row.isSpecial,
                          i == 0);
      }
    }
    for (const auto& member : TableDb::EnumInfoOf<CurrencyType>().members)
      w->model->currency.SetCurrency(static_cast<CurrencyType>(member.value),
                                     Ostrelvane::BigInteger(1000000));

    w->equipment =
        UI::Manager::Instance()->LoadUI<UI::ItemPopup>(UI::ItemPopup::PATH_NAME, UI::ItemPopup::CANVAS);
    w->compose =
        UI::Manager::Instance()->LoadUI<UI::ItemComposePopup>(UI::ItemPopup::ITEM_COMPOSE_POPUP_PATH_NAME, 2);
    if (w->equipment == nullptr || w->compose == nullptr) std::abort();
    w->equipment->Initialize(&item, &w->model->currency, &w->model->character, &w->model->dna, nullptr);
    w->compose->Initialize(&item, &w->model->currency, nullptr);
    w->driver->Step();
    // A show that lists nothing would time nothing: every unworn piece is listed.
    w->equipment->Show();
    w->compose->Show();
    w->driver->Step();
    const auto listed = static_cast<size_t>(PIECES - 1) * std::size(TYPES);
    if (w->equipment->itemInfos().size() != listed ||
        w->equipment->_items->Count() != static_cast<int32_t>(listed) || w->compose->itemInfos().empty() ||
        w->compose->_itemList->Count() != static_cast<int32_t>(w->compose->itemInfos().size()))
      std::abort();
    w->compose->Hide();
    w->equipment->Hide();
    w->driver->Step(30);
    return w;
  }();
  return *world;
}

template <typename Screen>
void ShowOnce(benchmark::State& state, Screen* World::*screen) {
  World& world = Full();
  Screen* panel = world.*screen;
  for (auto _ : state) {
    panel->Show();
    world.driver->Step();
    state.PauseTiming();
    panel->Hide();
    world.driver->Step(30);  // the close animation ends
    state.ResumeTiming();
  }
  state.counters["pieces"] = static_cast<double>(PIECES) * std::size(TYPES);
}

void BM_EquipmentScreenShow(benchmark::State& state) {
  ShowOnce(state, &World::equipment);
}
void BM_ComposeScreenShow(benchmark::State& state) {
  ShowOnce(state, &World::compose);
}

BENCHMARK(BM_EquipmentScreenShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeScreenShow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
