#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/MathTypes.h"
#include "platform/tabledb/Enum.h"

namespace Ostrelvane::Tutorial {

// clang-format off
#define TUTORIAL_ACTION_TYPE_MEMBERS(M) \
  M(Dialog, 0) M(Highlight, 1) M(ScrollDrag, 2) M(MoveCharacter, 3) M(Waiting, 4) \
  M(WaitingActiveTarget, 5) M(ShortCut, 6) M(WaitingActiveMultiTarget, 7)
#define TARGET_OBJECT_TYPE_MEMBERS(M) M(Masking, 0) M(MaskingEvent, 1)
#define PRE_ACTION_TYPE_MEMBERS(M) M(None, 0) M(ScrollDeactive, 1)
#define POST_ACTION_TYPE_MEMBERS(M) M(None, 0) M(ScrollActive, 1)
#define DIALOG_BOX_ALIGNMENT_MEMBERS(M) M(Top, 0) M(Center, 1) M(Bottom, 2)
#define ARROW_DIRECTION_MEMBERS(M) M(Left, 0) M(Right, 1) M(Top, 2) M(Bottom, 3)
#define TUTORIAL_EVENT_TYPE_MEMBERS(M) M(Button, 0) M(Back, 1)
// clang-format on
TABLEDB_ENUM(TutorialActionType, TUTORIAL_ACTION_TYPE_MEMBERS)
TABLEDB_ENUM(TargetObjectType, TARGET_OBJECT_TYPE_MEMBERS)
TABLEDB_ENUM(PreActionType, PRE_ACTION_TYPE_MEMBERS)
TABLEDB_ENUM(PostActionType, POST_ACTION_TYPE_MEMBERS)
TABLEDB_ENUM(DialogBoxAlignment, DIALOG_BOX_ALIGNMENT_MEMBERS)
TABLEDB_ENUM(ArrowDirection, ARROW_DIRECTION_MEMBERS)
TABLEDB_ENUM(TutorialEventType, TUTORIAL_EVENT_TYPE_MEMBERS)

// One authored step; each step kind reads its own fields.
struct TutorialActionInfo {
  std::string actionName;
  TutorialActionType actionType = TutorialActionType::Dialog;
  std::string shortCut;
  std::string targetPath;
  std::string changeablePath;
  bool multiTarget = false;
  std::vector<std::string> targetPaths;
  TargetObjectType targetType = TargetObjectType::Masking;
  float targetAngle = 0;
  Engine::Vector2 targetPos;
  Engine::Vector2 targetOffset;
  Engine::Vector2 targetSize;
  Engine::Color maskColor{0, 0, 0, 0.7f};
  bool waitInactive = false;
  bool block = false;
  bool pauseGame = false;
  TutorialEventType eventType = TutorialEventType::Button;
  bool showArrow = false;
  bool arrowTargetFollow = false;
  ArrowDirection arrowDirection = ArrowDirection::Left;
  Engine::Vector3 arrowPos;
  Engine::Vector3 arrowOffset;
  float arrowSpeed = 0;
  std::string arrowSrcPath;
  std::string arrowDstPath;
  bool typingEffect = false;
  std::string dialogBoxTexts;
  DialogBoxAlignment dialogBoxAligment = DialogBoxAlignment::Top;
  bool invert = false;
  std::vector<PreActionType> preActionType;
  std::vector<PostActionType> postActionType;
  float actionDelay = 0;
  float finishDelay = 0;

  // The target path with its changeable part.
  [[nodiscard]] std::string FullTargetPath() const;
};

using ActionInfoPtr = std::shared_ptr<TutorialActionInfo>;

struct TutorialInfo {
  std::string name;
  int32_t idx = 0;
  std::vector<ActionInfoPtr> actions;

  void AddAction(ActionInfoPtr info);
  void RemoveAction(int32_t index);
};

// The authored tutorials ("TutorialSettings"): read by the engine, edited by the authoring tool.
class TutorialSettings {
 public:
  static constexpr const char* ASSET = "TutorialSettings";

  // Reads the asset's JSON; none and the reason when it is not the asset's shape. An enum named
  // by a word it lacks reads as -1, which the engine skips and the asset check reports.
  [[nodiscard]] static std::optional<TutorialSettings> FromJson(const nlohmann::json& doc,
                                                                std::string& error);
  // The asset by key; none (logged) when missing or malformed.
  [[nodiscard]] static std::optional<TutorialSettings> Load(const std::string& key = ASSET);

  // Authoring operations.
  void Create();
  void Delete(int32_t index);
  void AddAction(int32_t index);
  void RemoveAction(int32_t tutorialIndex, int32_t tutorialActionIndex);
  void MoveFromDown(int32_t actionIndex);
  void MoveFromUp(int32_t actionIndex);
  void CopyTutorial(int32_t actionIndex);
  void PasteTutorial(int32_t actionIndex);
  // A copy of every field: a pasted or cloned step never changes with the one it came from.
  [[nodiscard]] static ActionInfoPtr Clone(const TutorialActionInfo& info);

  std::vector<TutorialInfo> tutorialInfos;
  int32_t selectedTutorialIndex = 0;
  int32_t selectedTutorialActionIndex = 0;
  bool tutorialSelected = false;
  bool tutorialActionSeleted = false;

 private:
  [[nodiscard]] TutorialInfo* Selected();
  ActionInfoPtr _copyInfo;
};

}  // namespace Ostrelvane::Tutorial
