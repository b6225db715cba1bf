#pragma once
#include "platform/engine/Component.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::UI {

// Base of widgets that are not panels.
class UIObject : public Engine::Component {};

// A widget that reports to an owner through the owner's interface T. The owner outlives the
// widget or clears the slot (SetManager(nullptr)) before it goes.
template <typename T>
class ManagedUIObject : public UIObject {
 public:
  virtual void SetManager(T* manager) { _manager = manager; }

 protected:
  T* _manager = nullptr;
};

// A popup that reports to an owner through the owner's interface T (a popup X takes an IXUIManager),
// with the same lifetime rule as ManagedUIObject.
template <typename T>
class ManagedUIPanel : public UIPanel {
 public:
  virtual void SetManager(T* manager) { _manager = manager; }

 protected:
  T* _manager = nullptr;
};

}  // namespace Ostrelvane::UI
