/*
 * Searches diagnostics in their order and passes over mere notes, so an earlier refusal wins over
 * later ones.
 */
#include "core/runs/diagnostic.h"

#include <algorithm>

namespace identity {

std::optional<DiagnosticKind> RefusalOf(const Diagnostics& diagnostics) {
  const auto found = std::ranges::find_if(diagnostics, [](const Diagnostic& one) { return one.refuses; });
  if (found == diagnostics.end()) return std::nullopt;
  return found->kind;
}

}  // namespace identity
