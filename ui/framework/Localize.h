#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace Ostrelvane::UI {

// Fills a label with the text of a localization id when it starts and again at every language
// change. It subscribes when it first wakes (its object's first activation) and stays subscribed,
// also while inactive, until it is destroyed.
class Localize : public Engine::Component {
 public:
  void SetText();
  void SetText(std::string id);
  [[nodiscard]] const std::string& Id() const noexcept { return _id; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  Engine::Ref<Engine::GameObject> _target;  // null: this object
  std::string _id;
  bool _setOnStart = true;

 private:
  Engine::Event<>::Token _token = 0;
};

}  // namespace Ostrelvane::UI
