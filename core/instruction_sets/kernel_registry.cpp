#include "core/instruction_sets/kernel_registry.h"

#include <cstdlib>
#include <string>

namespace identity {

std::size_t PositionNamed(const KernelFamily& family, std::span<const InstructionSet> runnable,
                          std::string_view wanted) {
  if (wanted.empty()) return runnable.size() - 1;
  std::string names;
  for (std::size_t i = 0; i < runnable.size(); ++i) {
    if (NameOf(runnable[i]) == wanted) return i;
    names += (names.empty() ? "" : ", ") + std::string(NameOf(runnable[i]));
  }
  throw UnsupportedInstructionSet(std::string(family.variable) + "=" + std::string(wanted) + " names no " +
                                  std::string(family.setIs) + " of this processor, which has " + names);
}

std::string_view VariableOf(const KernelFamily& family) {
  const char* const value = std::getenv(std::string(family.variable).c_str());
  return value != nullptr ? value : "";
}

}  // namespace identity
