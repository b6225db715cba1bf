#pragma once
#include <map>
#include <string>

namespace Services {

// The error-report client: sends one report with named attributes. True when it was sent.
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual bool Report(const std::string& message, const std::map<std::string, std::string>& attributes) = 0;
};

}  // namespace Services
