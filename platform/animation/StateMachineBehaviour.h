#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Animation {

class Animator;
struct AnimatorStateInfo;

// Logic attached to a state of a controller. Each animator has its own instances, made when
// the controller is set, one per state that lists the behaviour. The animator calls them from its
// update: OnStateEnter when the state becomes current, OnStateUpdate after each update in which
// it stayed current, OnStateExit when another state replaces it. Inside them it is safe to set
// parameters, ask for Play (it takes effect at the next update), and create, destroy or
// deactivate objects; not to delete the animator.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int32_t /*layer*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int32_t /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int32_t /*layer*/) {}
  // Takes a new bind's fields in place, as if made anew from them (state and handlers dropped),
  // so that a pooled animator coming back allocates nothing; false when it cannot.
  virtual bool Remake(std::string_view /*typeName*/, const nlohmann::json& /*fields*/) { return false; }

  // Makes a behaviour from the fields authored with it in the controller; null, with the reason
  // in error, for fields it cannot take.
  using Factory =
      std::function<std::unique_ptr<StateMachineBehaviour>(const nlohmann::json& fields, std::string& error)>;
  // Registers a behaviour type by the name controllers use for it (once, at start-up).
  static void Register(std::string typeName, Factory factory);
  [[nodiscard]] static bool IsRegistered(std::string_view typeName);
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName,
                                                       const nlohmann::json& fields, std::string& error);
  // A registered type's number, from 0 in the order of registration, the same for the process;
  // -1 for a name not registered. Spare behaviours are kept by it.
  [[nodiscard]] static int32_t KindOf(std::string_view typeName);
  [[nodiscard]] static size_t KindCount();
  // The kind of the type Create made this for; -1 when made otherwise.
  [[nodiscard]] int32_t Kind() const noexcept { return _kind; }

 private:
  int32_t _kind = -1;
};

}  // namespace Animation
