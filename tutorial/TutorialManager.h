#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "tutorial/ITutorialActionListener.h"
#include "tutorial/ITutorialUIManager.h"
#include "tutorial/TutorialAction.h"
#include "tutorial/TutorialSettings.h"

namespace Ostrelvane {
class IShortCutHandler;
}
namespace Ostrelvane::Data {
class Tutorial;
}
namespace Ostrelvane::UI {
class Tutorial;
}

namespace Ostrelvane::Tutorial {

// Plays the authored tutorials that the tutorial table lists, one at a time, one step a frame,
// on the overlay of canvas 6, and tells its listener when one starts and when it ends. Owned by
// its scene; main thread only.
class TutorialManager : public ITutorialManager {
 public:
  static constexpr const char* TUTORIAL_SETTING_PATH = TutorialSettings::ASSET;
  static constexpr const char* TUTORIAL_PATH = "Tutorial";

  TutorialManager();
  ~TutorialManager() override;
  TutorialManager(const TutorialManager&) = delete;
  TutorialManager& operator=(const TutorialManager&) = delete;

  // The data, the shortcut handler (may be null) and the listener (may be null) outlive the
  // manager. The asset and the overlay are loaded on the first call; the groups are built anew.
  void Initialize(Data::Tutorial* tutorial, IShortCutHandler* shortcut, ITutorialActionListener* listener);
  // Plays tutorial idx from its first step; one that has no group, or no overlay to show it on,
  // does nothing. Whether the
  // player has cleared it is the caller's test.
  void Start(int32_t idx);
  // Ends the one playing without telling the listener; the game runs again.
  void Stop();
  void OnClickSkip() { Stop(); }

  [[nodiscard]] bool IsInitialized() const noexcept { return _tutorialData != nullptr; }
  // Whether Start(idx) would play: the tutorial is authored and its overlay is loaded (a load
  // that failed, before the scene's UI root existed, is tried again here).
  [[nodiscard]] bool CanStart(int32_t idx);
  [[nodiscard]] bool IsPlaying() const noexcept { return _curAction != nullptr; }
  [[nodiscard]] bool IsPlaying(TutorialStartCondition type) const noexcept;
  [[nodiscard]] bool IsPlayingWithoutExcludeType(TutorialStartCondition excludeType) const noexcept;
  [[nodiscard]] int32_t GetCurrentIdx() const noexcept {
    return _curAction != nullptr ? _curAction->Idx() : 0;
  }
  [[nodiscard]] UI::Tutorial* Overlay() const { return _tutorial.Get(); }

  void ShortCut(LinkType type) override;
  [[nodiscard]] bool CanShortCut() const override { return _shortCutHandler != nullptr; }
  std::unique_ptr<TutorialPreAction> CreatePreAction(const TutorialActionInfo& info,
                                                     PreActionType type) override;
  std::unique_ptr<TutorialPostAction> CreatePostAction(const TutorialActionInfo& info,
                                                       PostActionType type) override;

 private:
  void LoadOverlay();
  void Build();
  [[nodiscard]] std::unique_ptr<TutorialActionGroup> CreateGroup(const TutorialInfo& info,
                                                                 TutorialStartCondition type);
  Engine::Routine Process(int32_t idx);
  void HideOverlay();

  Engine::Ref<UI::Tutorial> _tutorial;
  std::unique_ptr<UI::ITutorialUIManager> _ui;
  std::optional<TutorialSettings> _setting;
  bool _settingLoaded = false;
  std::map<int32_t, std::unique_ptr<TutorialActionGroup>> _tutorials;
  Data::Tutorial* _tutorialData = nullptr;
  IShortCutHandler* _shortCutHandler = nullptr;
  ITutorialActionListener* _tutorialActionListener = nullptr;
  Engine::RoutineHandle _process;
  TutorialActionGroup* _curAction = nullptr;
};

}  // namespace Ostrelvane::Tutorial
