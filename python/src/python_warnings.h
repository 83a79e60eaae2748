#pragma once

#include <string>
#include <vector>

#include "core/molecules/key_cache.h"

namespace identity::python {

// `text` as a UserWarning at the caller of splitident's function; called with the GIL.
void WarnAtCaller(const std::string& text);

// Faults of the key cache met once a run's answer was complete, kept on the run's thread and said
// as warnings when it is back: the answer is returned, not lost.
class CacheWarnings {
 public:
  // What WithKeyCache is given to keep them.
  auto Keeper() {
    return [this](const auto& /*answer*/, const KeyCacheError& error) { faults_.push_back(error); };
  }
  // Called with the GIL.
  void Warn() const;

 private:
  std::vector<KeyCacheError> faults_;
};

}  // namespace identity::python
