#include "tutorial/TutorialManager.h"

#include "data/Tutorial.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Ostrelvane::Tutorial {

void TutorialManager::Initialize(Data::Tutorial* tutorial, IShortCutHandler* shortcut,
                                 ITutorialActionListener* listener) {
  _tutorial = tutorial;
  _shortcut = shortcut;
  _listener = listener;
}

void TutorialManager::Start(int32_t idx) {
  if (_tutorial == nullptr || _tutorial->GetTutorialInfo(idx) == nullptr) {
    Engine::Log::Warning("Tutorial", "no tutorial {} to start", idx);
    return;
  }
  if (_listener != nullptr) _listener->StartTutorial(idx);
  // A pausing step that finishes gives the game its speed back.
  Engine::Time::SetTimeScale(1);
  if (_listener != nullptr) _listener->CompleteTutorial(idx);
}

}  // namespace Ostrelvane::Tutorial
