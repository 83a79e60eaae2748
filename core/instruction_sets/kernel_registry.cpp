/*
 * Turns an environment variable's value into a position among the runnable kernel sets, an unset
 * variable counting as an empty name.
 */
#include "core/instruction_sets/kernel_registry.h"

#include <cstdlib>
#include <string>

#include "core/words/comma_joined.h"

namespace identity {

std::size_t PositionNamed(const KernelFamily& family, std::span<const InstructionSet> runnable,
                          std::string_view wanted) {
  // With portable and avx2 runnable this gives 1; `runnable` must not be empty, or the subtraction
  // wraps round.
  if (wanted.empty()) return runnable.size() - 1;
  for (std::size_t i = 0; i < runnable.size(); ++i)
    if (NameOf(runnable[i]) == wanted) return i;
  const std::string names = CommaJoined(runnable, [](InstructionSet set) { return std::string(NameOf(set)); });
  throw UnsupportedInstructionSet(std::string(family.variable) + "=" + std::string(wanted) + " names no " +
                                  std::string(family.setIs) + " of this processor, which has " + names);
}

std::string_view VariableOf(const KernelFamily& family) {
  // The copy ends the name with the null getenv needs; the view returned points into the
  // environment itself.
  const char* const value = std::getenv(std::string(family.variable).c_str());
  return value != nullptr ? value : "";
}

}  // namespace identity
