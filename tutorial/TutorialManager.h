#pragma once
#include <cstdint>

#include "tutorial/ITutorialActionListener.h"

namespace Ostrelvane {
class IShortCutHandler;
}
namespace Ostrelvane::Data {
class Tutorial;
}

namespace Ostrelvane::Tutorial {

// Runs a tutorial's actions. The actions have no steps of their own yet, so a start completes at
// once: it reports StartTutorial, ends as a finished pausing step does (the time scale back to 1),
// then reports CompleteTutorial, all inside Start. A tutorial that has no row is not started.
class TutorialManager {
 public:
  TutorialManager() = default;

  // The data, the shortcut handler (may be null) and the listener outlive the manager.
  void Initialize(Data::Tutorial* tutorial, IShortCutHandler* shortcut, ITutorialActionListener* listener);
  void Start(int32_t idx);

  [[nodiscard]] bool IsInitialized() const noexcept { return _tutorial != nullptr; }

 private:
  Data::Tutorial* _tutorial = nullptr;
  IShortCutHandler* _shortcut = nullptr;
  ITutorialActionListener* _listener = nullptr;
};

}  // namespace Ostrelvane::Tutorial
