#pragma once
#include <functional>
#include <optional>
#include <string>

namespace TestCommon {

// Runs the call in a child process that is killed if it has not returned after `seconds`, so a
// call that blocks for good (on a named pipe, say) fails the test instead of hanging it. The
// call's text comes back; none when it hung or crashed. Nothing it changes in memory reaches the
// caller; what it does to files does.
std::optional<std::string> ReturnsWithin(unsigned seconds, const std::function<std::string()>& call);

}  // namespace TestCommon
