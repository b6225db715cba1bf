#pragma once
#include <cstdint>

#include "battle/flow/GameMode.h"
#include "data/GameMode.h"
#include "platform/engine/Object.h"

namespace Ostrelvane::Data {
class Stage;
}  // namespace Ostrelvane::Data

namespace Ostrelvane {

class SpriteStateController;

// The gold mine's game mode: its level follows the best chapter, a picture in the level steps
// with the wave clock, a win sends the gold-mine-clear request and shows what it returns, a loss
// shows its result without a request.
class GoldMine final : public GameMode {
 public:
  void Initialize(GameModeType type, GameManager* gameManager, IAdvertisementManager* advertisement,
                  IPurchaseHandler* purchaseHandler, IBattleView* view) override;
  void OnStart() override;
  void OnUpdate() override;
  void Result(bool win, float playTime) override;

  [[nodiscard]] int32_t bestChapter() const noexcept { return _bestChapter; }
  [[nodiscard]] SpriteStateController* goldState() const { return _goldState.Get(); }

 protected:
  void SetLevel() override;
  void RequestClearGame(bool win, float playTime) override;

 private:
  Data::Stage* _stage = nullptr;
  const Data::GameMode::GoldMineInfo* _goldDungeonInfo = nullptr;
  Engine::Ref<SpriteStateController> _goldState;
  int32_t _bestChapter = 0;
};

}  // namespace Ostrelvane
