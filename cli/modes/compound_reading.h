#pragma once

#include "cli/modes/mode.h"
#include "core/compare/compound_keying.h"
#include "core/read/record_counting_opener.h"

namespace identity {

// The splits of a mode that reads them by compound: their records counted on the progress line as
// they are read, and their compounds keyed under the call's identity.
class CompoundReading {
 public:
  explicit CompoundReading(const CliModeContext& context)
      : counted_(context.splits, context.progress.records),
        keying_(counted_, context.options.identity, &context.progress.molecules, context.options.maxAtoms,
                context.cache) {}

  const SplitOpener& Splits() const { return keying_.Splits(); }
  CompoundKeyMaker KeyMaker() const { return keying_.KeyMaker(); }

 private:
  RecordCountingOpener counted_;
  CompoundKeying keying_;
};

}  // namespace identity
