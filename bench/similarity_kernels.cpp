// Times the similarity search alone: the nearest reference of random fingerprints of drug-like
// density (2048 bits, 40 to 60 of them set, as Morgan fingerprints of drug-like molecules have),
// on one thread, with every kernel the processor has, without the bit-count bound (every pair
// compared) and with it. Prints a line per kernel: the median of RUNS runs, in pairs of 2048-bit
// fingerprints per second of the thread's processor time, which a busy machine disturbs less than
// the time on the clock.
//
//   similarity-kernels [QUERIES REFERENCES RUNS [BITS_FILE]]   (2000 20000 5 by default)
//
// With BITS_FILE, also writes the fingerprints there, one line of set bits each, the queries first,
// for bench/rdkit_tanimoto.py to time RDKit on the same bits. Exits 1 when two kernels, or a
// kernel with and without the bound, find different nearest references.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/similarity/nearest_neighbours.h"

namespace {

using namespace identity::similarity;

constexpr std::size_t kBits = 2048;

FingerprintSet DrugLike(std::size_t count, std::mt19937_64& random) {
  FingerprintSet set(kBits);
  std::vector<std::uint64_t> fingerprint(kBits / 64);
  for (std::size_t i = 0; i < count; ++i) {
    std::fill(fingerprint.begin(), fingerprint.end(), 0);
    const std::size_t wanted = 40 + random() % 21;
    for (std::size_t set = 0; set < wanted;) {
      const std::size_t bit = random() % kBits;
      if ((fingerprint[bit / 64] >> (bit % 64)) & 1) continue;
      fingerprint[bit / 64] |= std::uint64_t{1} << (bit % 64);
      ++set;
    }
    set.Add(fingerprint);
  }
  return set;
}

void WriteBits(std::ofstream& out, const FingerprintSet& set) {
  for (std::size_t i = 0; i < set.Size(); ++i) {
    const char* separator = "";
    for (std::size_t bit = 0; bit < kBits; ++bit) {
      if ((set.Fingerprint(i)[bit / 64] >> (bit % 64)) & 1) {
        out << separator << bit;
        separator = " ";
      }
    }
    out << '\n';
  }
}

double ThreadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Timed {
  double pairsPerSecond;
  std::vector<Neighbour> nearest;
};

// The median rate of `runs` searches on this thread.
Timed Time(const FingerprintSet& queries, const SortedReferences& references, const SearchKernelSet& kernels,
           bool bound, int runs) {
  std::vector<double> rates;
  Timed timed;
  for (int run = 0; run < runs; ++run) {
    const double start = ThreadSeconds();
    timed.nearest = NearestNeighbours(queries, references, {.threads = 1, .bound = bound, .kernels = &kernels});
    rates.push_back(static_cast<double>(queries.Size()) * static_cast<double>(references.Size()) /
                    (ThreadSeconds() - start));
  }
  std::sort(rates.begin(), rates.end());
  timed.pairsPerSecond = rates[rates.size() / 2];
  return timed;
}

int Run(std::size_t queryCount, std::size_t referenceCount, int runs, const char* bitsFile) {
  std::mt19937_64 random(1);
  const FingerprintSet queries = DrugLike(queryCount, random);
  FingerprintSet references = DrugLike(referenceCount, random);
  if (bitsFile != nullptr) {
    std::ofstream out(bitsFile);
    WriteBits(out, queries);
    WriteBits(out, references);
    if (!out.flush()) {
      std::fprintf(stderr, "similarity-kernels: cannot write %s\n", bitsFile);
      return 2;
    }
  }
  const SortedReferences sorted(std::move(references));
  std::printf("%zu queries by %zu references of %zu bits, median of %d runs, pairs per second of one thread\n",
              queryCount, referenceCount, kBits, runs);
  std::vector<Neighbour> first;
  for (const SearchKernelSet* kernels : SupportedSearchKernels()) {
    const Timed without = Time(queries, sorted, *kernels, false, runs);
    const Timed with = Time(queries, sorted, *kernels, true, runs);
    std::printf("%-9s without the bound %9.3g/s   with the bound %9.3g/s\n",
                std::string(NameOf(kernels->instructions)).c_str(), without.pairsPerSecond, with.pairsPerSecond);
    if (first.empty()) first = without.nearest;
    if (without.nearest != first || with.nearest != first) {
      std::fprintf(stderr, "similarity-kernels: %s finds other nearest references\n",
                   std::string(NameOf(kernels->instructions)).c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 1 && argc != 4 && argc != 5) {
    std::fprintf(stderr, "Usage: similarity-kernels [QUERIES REFERENCES RUNS [BITS_FILE]]\n");
    return 2;
  }
  try {
    return Run(argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000,
               argc > 1 ? std::strtoull(argv[2], nullptr, 10) : 20000, argc > 1 ? std::atoi(argv[3]) : 5,
               argc > 4 ? argv[4] : nullptr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "similarity-kernels: %s\n", error.what());
    return 2;
  }
}
