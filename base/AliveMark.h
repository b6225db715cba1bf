#pragma once
#include <cstdint>

namespace Ostrelvane {

// Tells a callback whether the object that made it still lives. Small and trivially copyable: a
// callback holding one and `this` stays inside std::function's own storage, where a weak pointer
// (its control block counted at each copy) sends every callback to the heap, one per shot, bomb
// or mine. Main thread only.
class AliveToken {
 public:
  [[nodiscard]] bool Alive() const noexcept;

 private:
  friend class AliveMark;
  uint32_t _slot = UINT32_MAX;
  uint32_t _generation = 0;
};

// Held by the object the tokens speak for: its end ends them all.
class AliveMark {
 public:
  AliveMark();
  ~AliveMark();
  AliveMark(const AliveMark&) = delete;
  AliveMark& operator=(const AliveMark&) = delete;

  [[nodiscard]] AliveToken Token() const noexcept;
  // Ends the tokens given so far while the holder lives on: an object reused for a new life.
  void Renew() noexcept;

 private:
  uint32_t _slot;
};

}  // namespace Ostrelvane
