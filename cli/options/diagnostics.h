#pragma once

#include <ostream>
#include <string>

namespace identity {

// Messages on standard error by GNU conventions: "identity-cli: NAME: MESSAGE".
class CliDiagnostics {
 public:
  explicit CliDiagnostics(std::ostream& err) : err_(err) {}

  void AboutFile(const std::string& displayName, const std::string& message) {
    err_ << "identity-cli: " << displayName << ": " << message << '\n';
  }
  void Plain(const std::string& message) { err_ << "identity-cli: " << message << '\n'; }

 private:
  std::ostream& err_;
};

}  // namespace identity
