#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace TableDb {

class UnloadNotice;

// Something that wants to hear when a table or column is unloaded (its database loads new content
// or unloads). The listener is not owned by the notice.
class UnloadListener {
 public:
  // Called once per attachment, while the table or column still exists; right after the call it
  // is destroyed. The listener may detach itself (or others) here; it must not load or unload the
  // database. A listener that stays attached is simply forgotten with the notice.
  virtual void OnUnload(UnloadNotice& notice) = 0;

 protected:
  UnloadListener() = default;
  ~UnloadListener() = default;
};

// The unload notification of one table or column. Main thread only.
class UnloadNotice {
 public:
  UnloadNotice() = default;
  UnloadNotice(const UnloadNotice&) = delete;  // listeners hold its address
  UnloadNotice& operator=(const UnloadNotice&) = delete;

  void Attach(UnloadListener& listener);
  // Safe while raising: a listener detached before its turn is not called.
  void Detach(UnloadListener& listener);
  [[nodiscard]] size_t Count() const noexcept;

  // Calls every attached listener in attach order; listeners attached meanwhile wait for the
  // next raise.
  void Raise();

 private:
  void Compact();

  std::vector<UnloadListener*> _listeners;
  int32_t _raising = 0;
};

}  // namespace TableDb
