/*
 * Plays a level's intro and then runs the end action that starts the battle. SetDirector has to
 * come before Play, as it supplies the level, the camera and that action. The plain director plays
 * one animator state and waits for its end event. The hatching one chains two routines instead,
 * CameraRoutine and then HatchRoutine, while LateUpdate keeps the letterbox on the camera. Every
 * path finishes in OnDirectorEnd, including those where something needed is missing.
 */
#include "battle/flow/LevelDirector.h"

#include <algorithm>
#include <utility>

#include "battle/characters/Character.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/LevelItem.h"
#include "battle/flow/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/CameraRig.h"

namespace Ostrelvane {

namespace {
constexpr const char* LOG = "level";
}  // namespace

void LevelDirector::SetDirector(LevelManager* level, std::function<void()> endDirecting) {
  _levelManager = level;
  _endDirecting = std::move(endDirecting);
  _cameraController = level != nullptr ? level->camera() : nullptr;
}

void LevelDirector::Play() {
  GetGameObject().SetActive(true);
  Animation::Animator* animator = _playableDirector.Get();
  // Without the clip no end event would arrive and the battle would never start, so the intro ends
  // here instead.
  if (animator == nullptr || !animator->HasState(0, Animation::Animator::StringToHash(INTRO_STATE_NAME))) {
    Engine::Log::Warning(LOG, "intro '{}' has no clip: it ends at once", GetGameObject().Name());
    OnDirectorEnd();
    return;
  }
  animator->Play(INTRO_STATE_NAME, 0, 0);
}

void LevelDirector::OnDirectorEnd() {
  // Once only: the end action starts the battle.
  std::function<void()> end = std::exchange(_endDirecting, nullptr);
  // The member is already empty when the action runs, so a repeated end event, even one raised
  // from inside the action, finds nothing to call.
  if (end) end();
}

void LevelDirector::ReceiveAnimationEvent(const Animation::AnimationEvent& e) {
  if (e.functionName == END_EVENT_NAME) OnDirectorEnd();
}

void BornDragonDirector::Play() {
  GetGameObject().SetActive(true);
  Character* player = _levelManager != nullptr ? _levelManager->player() : nullptr;
  if (player == nullptr || _cameraController.Get() == nullptr) {
    Engine::Log::Warning(LOG, "the hatch intro needs the player and the camera: it ends at once");
    OnDirectorEnd();
    return;
  }
  // Hidden until HatchRoutine swaps the egg for the player.
  player->GetGameObject().SetActive(false);
  const Engine::Vector3 egg = EggPosition();
  player->GetTransform().SetPosition(egg);
  // The physics body is moved along with the transform so that the two agree on where the player
  // stands.
  if (auto* body = player->GetComponent<Physics::Rigidbody2D>()) body->SetPosition({egg.x, egg.y});
  if (Engine::GameObject* bars = _letterBox.Get()) bars->SetActive(true);
  if (Animation::Animator* bars = _letterBoxAnimator.Get()) bars->Play(LETTERBOX_ON, 0, 0);
  StartCoroutine(CameraRoutine());
}

void BornDragonDirector::LateUpdate() {
  Engine::GameObject* bars = _letterBox.Get();
  CameraController* camera = _cameraController.Get();
  // HatchRoutine switches the bars off at its end, which also stops this following.
  if (bars == nullptr || camera == nullptr || !bars->ActiveSelf()) return;
  const Engine::Vector3 view = camera->position();
  bars->GetTransform().SetPosition({view.x, view.y, 0});
}

Engine::Vector3 BornDragonDirector::EggPosition() const {
  const Engine::GameObject* egg = _eggTransform.Get();
  return egg != nullptr ? egg->GetTransform().Position() : GetTransform().Position();
}

void BornDragonDirector::PlaceRig(Engine::Vector2 at) {
  CameraController* camera = _cameraController.Get();
  Render::CameraRig* rig = camera != nullptr ? camera->virtualCamera() : nullptr;
  if (rig != nullptr) rig->GetTransform().SetPosition({at.x, at.y, 0});
}

Engine::Routine BornDragonDirector::CameraRoutine() {
  if (CameraController* camera = _cameraController.Get()) {
    camera->SetCameraSize(CLOSE_CAMERA_SIZE);
    // Following has to stop before the rig is placed, or it would compete with the scripted pan
    // for the camera's position.
    camera->StopFollowing();
    PlaceRig(CAMERA_START_POS);
    // _levelManager is not tested in the routines: Play starts them only after getting a player
    // from it.
    if (LevelItem* level = _levelManager->levelItem()) camera->SetBound(level->GetBoundCollider());
  }
  co_await Engine::Wait::Seconds(2);
  const Engine::Vector3 egg = EggPosition();
  float t = 0;
  while (true) {
    // Half of each frame's time is added, so the pan takes 2 seconds; after 1 second k is 0.5 and
    // the rig is midway to the egg.
    t += Engine::Time::deltaTime() * 0.5f;
    // The last step usually overshoots 1, and the clamp makes it land exactly on the egg.
    const float k = std::clamp(t, 0.0f, 1.0f);
    PlaceRig({CAMERA_START_POS.x + (egg.x - CAMERA_START_POS.x) * k,
              CAMERA_START_POS.y + (egg.y - CAMERA_START_POS.y) * k});
    if (t >= 1) {
      StartCoroutine(HatchRoutine());
      co_return;
    }
    co_await Engine::Wait::NextFrame();
  }
}

// Its waits add up to 4.55 seconds. With the 2 second hold and the 2 second pan before it, the
// whole intro lasts about 8.55 seconds.
Engine::Routine BornDragonDirector::HatchRoutine() {
  if (Animation::Animator* egg = _eggAnimator.Get()) egg->SetEnabled(true);
  co_await Engine::Wait::Seconds(2.5f);
  if (Animation::Animator* egg = _eggAnimator.Get()) egg->Play(PLAYER_BORN_ANIM_NAME, 0, 0);
  co_await Engine::Wait::Seconds(1);
  // Asked for anew after each wait rather than kept, since the level's player may have changed
  // meanwhile. The egg's place stands in when there is none.
  Character* player = _levelManager->player();
  const Engine::Vector3 at = player != nullptr ? player->GetTransform().Position() : EggPosition();
  PlaceRig(at);
  if (Animation::Animator* bars = _letterBoxAnimator.Get()) bars->Play(LETTERBOX_OFF, 0);
  if (CameraController* camera = _cameraController.Get())
    camera->StartZoomEffect(BATTLE_CAMERA_SIZE * CameraController::INIT_CAMERA_SIZE, 1.5f, nullptr);
  co_await Engine::Wait::Seconds(0.75f);
  PlaceRig(at);
  // Egg and player are swapped without a wait in between, so no frame shows neither.
  if (Engine::GameObject* egg = _eggTransform.Get()) egg->SetActive(false);
  player = _levelManager->player();
  if (player != nullptr) player->GetGameObject().SetActive(true);
  // Follows again only once the player is active, with the rig already placed on the same spot.
  if (CameraController* camera = _cameraController.Get()) camera->StartFollowing();
  co_await Engine::Wait::Seconds(0.3f);
  if (Engine::GameObject* bars = _letterBox.Get()) bars->SetActive(false);
  OnDirectorEnd();
}

}  // namespace Ostrelvane
