#pragma once

namespace identity {

// Chooses the kernels of every family, the scanner's and the similarity search's, as their
// environment variables say. The faces call it at start-up, so that a variable naming a set this
// processor cannot run stops them before any work: UnsupportedInstructionSet. A thread limit
// (IDENTITY_THREADS) that is no count stops them too: InvalidThreadLimit.
void ChooseKernels();

}  // namespace identity
