#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/instruction_sets/instruction_sets.h"

namespace identity {

// A family of kernels as its users choose one: the environment variable that names its set, and
// what a message calls one of its sets.
struct KernelFamily {
  std::string_view variable;  // IDENTITY_SCANNER
  std::string_view setIs;     // "scanner path"
};

// Raised when a family's variable names no set this processor runs; the message names the
// variable, its value and the sets there are.
class UnsupportedInstructionSet : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Among `runnable` (the portable set first, then in order of speed), the position of the set named
// `wanted`, or of the fastest for an empty name; UnsupportedInstructionSet when none has that name.
std::size_t PositionNamed(const KernelFamily& family, std::span<const InstructionSet> runnable,
                          std::string_view wanted);

// The value of the family's variable, empty when it is unset.
std::string_view VariableOf(const KernelFamily& family);

// The kernel sets of one family: `Kernels` is a family's table of functions, with the
// `instructions` it is written for. Every set of a family gives the same results for every input;
// they differ only in speed.
template <typename Kernels>
class KernelRegistry {
 public:
  // `compiled`: the family's sets in this build, the portable one first, then in order of speed.
  constexpr KernelRegistry(KernelFamily family, std::span<const Kernels* const> compiled)
      : family_(family), compiled_(compiled) {}

  // The sets this processor runs, the portable one first.
  std::vector<const Kernels*> Runnable() const {
    std::vector<const Kernels*> runnable;
    for (const Kernels* kernels : compiled_)
      if (ProcessorRuns(kernels->instructions)) runnable.push_back(kernels);
    return runnable;
  }

  // The runnable set named `wanted`, the fastest for an empty name; UnsupportedInstructionSet when
  // none has that name.
  const Kernels& Named(std::string_view wanted) const {
    const std::vector<const Kernels*> runnable = Runnable();
    std::vector<InstructionSet> sets;
    for (const Kernels* kernels : runnable) sets.push_back(kernels->instructions);
    return *runnable[PositionNamed(family_, sets, wanted)];
  }

  // The set the family's variable names, the fastest when it is unset or empty.
  const Kernels& NamedByVariable() const { return Named(VariableOf(family_)); }

 private:
  KernelFamily family_;
  std::span<const Kernels* const> compiled_;
};

}  // namespace identity
