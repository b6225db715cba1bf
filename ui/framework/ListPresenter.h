#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Ostrelvane::UI {

// Implemented by row components for the element type they show.
template <typename T>
class IListElementPresenter {
 public:
  virtual ~IListElementPresenter() = default;
  virtual void Set(const T& source) = 0;
};

// Shows a short list as one child row per element under _childRoot, made from the template
// _childTemplate (a template key) and named after it with the row count ("Row001"). Rows are
// reused in place: only the difference in length is made or destroyed, always at the end.
class ListPresenter : public Engine::Component {
 public:
  // T: the row component (an IListElementPresenter<U>); rows without one are skipped.
  template <typename T, typename U>
  void Set(const std::vector<U>& list) {
    AdjustChildCount(static_cast<int32_t>(list.size()));
    for (int32_t i = 0; i < static_cast<int32_t>(list.size()); ++i) {
      Engine::GameObject* row = GetChild(i);
      if (row == nullptr) continue;
      if (T* presenter = row->GetComponent<T>()) presenter->Set(list[static_cast<size_t>(i)]);
    }
  }

  // The rows' T components in sibling order, skipping rows without one; evaluated while walked.
  template <typename T>
  class Enumerable {
   public:
    class iterator {
     public:
      iterator(const Engine::Transform* root, int32_t i) : _root(root), _i(i) { Skip(); }
      T* operator*() const { return _root->GetChild(_i)->GetGameObject().template GetComponent<T>(); }
      iterator& operator++() {
        ++_i;
        Skip();
        return *this;
      }
      bool operator!=(const iterator& o) const { return _i != o._i; }

     private:
      void Skip() {
        while (_root != nullptr && _i < _root->ChildCount() &&
               _root->GetChild(_i)->GetGameObject().template GetComponent<T>() == nullptr)
          ++_i;
      }
      const Engine::Transform* _root;
      int32_t _i;
    };
    explicit Enumerable(const Engine::Transform* root) : _root(root) {}
    iterator begin() const { return {_root, 0}; }
    iterator end() const { return {_root, _root != nullptr ? _root->ChildCount() : 0}; }

   private:
    const Engine::Transform* _root;
  };
  template <typename T>
  [[nodiscard]] Enumerable<T> GetEnumerable() const {
    return Enumerable<T>(GetChildRoot());
  }

  [[nodiscard]] Engine::Transform* GetChildRoot() const;
  [[nodiscard]] Engine::GameObject* GetChild(int32_t index) const;
  [[nodiscard]] int32_t GetCount() const;
  [[nodiscard]] bool IsEmpty() const { return GetCount() == 0; }
  // A new row from that template under the root, named for the new count; null when it cannot be
  // made.
  Engine::GameObject* Add(const std::string& childTemplate);
  // Detaches the row (the count drops at once) and destroys it at the end of the frame.
  void Remove(Engine::GameObject* removeChild);
  // Destroys the row at the end of the frame; it is counted until then.
  void RemoveChild(Engine::GameObject* child);

  Engine::Ref<Engine::GameObject> _childRoot;  // null: this object
  std::string _childTemplate;

 private:
  void AdjustChildCount(int32_t newCount);
};

}  // namespace Ostrelvane::UI
