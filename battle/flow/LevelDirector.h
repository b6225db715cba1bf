#pragma once
#include <functional>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

class CameraController;
class LevelManager;

// A level's intro before the first battle: the stage mode hands it the level manager and the
// action that starts the battle (SetDirector), then plays it. The authored intro is the state
// INTRO_STATE_NAME of the director's own animator, standing in for a timeline; its clip's last
// event, END_EVENT_NAME, ends the intro. The end action runs at most once per SetDirector.
class LevelDirector : public Engine::Component, public Animation::IAnimationEventReceiver {
 public:
  static constexpr const char* INTRO_STATE_NAME = "Intro";
  static constexpr const char* END_EVENT_NAME = "OnDirectorEnd";

  virtual void SetDirector(LevelManager* level, std::function<void()> endDirecting);
  // Without an intro clip the intro ends at once (logged), so the battle still starts.
  virtual void Play();
  virtual void SkipDirection() {}
  virtual void OnDirectorEnd();
  virtual void SetEventAction(const std::function<void()>& /*callback*/) {}
  virtual void PlayEventAction() {}
  // Kept; nothing calls it.
  virtual void SetClearAction(std::function<void()> clearCallback) {
    _clearCallback = std::move(clearCallback);
  }

  void ReceiveAnimationEvent(const Animation::AnimationEvent& e) override;

  Engine::Ref<Animation::Animator> _playableDirector;

 protected:
  LevelManager* _levelManager = nullptr;
  Engine::Ref<CameraController> _cameraController;
  std::function<void()> _endDirecting;
  std::function<void()> _clearCallback;
};

// The first map's intro: the camera pans in close to an egg, the egg hatches the player, and the
// camera zooms out to the battle's lens size. About 8.55 s of game time; the player's object is
// inactive meanwhile, so it neither acts nor is hit.
class BornDragonDirector final : public LevelDirector {
 public:
  static constexpr Engine::Vector2 CAMERA_START_POS{-0.75f, 0};
  static constexpr const char* LETTERBOX_ON = "On";
  static constexpr const char* LETTERBOX_OFF = "Off";
  static constexpr const char* PLAYER_BORN_ANIM_NAME = "Born";
  static constexpr float CLOSE_CAMERA_SIZE = 0.4f;
  static constexpr float BATTLE_CAMERA_SIZE = 0.6f;

  void Play() override;
  // The bars stay on the view while the camera moves.
  void LateUpdate() override;

  Engine::Ref<Engine::GameObject> _eggTransform;
  Engine::Ref<Animation::Animator> _eggAnimator;
  Engine::Ref<Engine::GameObject> _letterBox;
  Engine::Ref<Animation::Animator> _letterBoxAnimator;

 private:
  Engine::Routine CameraRoutine();
  Engine::Routine HatchRoutine();
  void PlaceRig(Engine::Vector2 at);
  [[nodiscard]] Engine::Vector3 EggPosition() const;
};

}  // namespace Ostrelvane
