#include "python/src/similarity_bindings.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/files/posix/local_private_files.h"
#include "core/render/svg_similarity_plot.h"
#include "core/runs/fingerprints_run.h"
#include "core/runs/run_key_cache.h"
#include "core/runs/similarity_run.h"
#include "core/sets/set_category.h"
#include "core/similarity/nearest_neighbours.h"
#include "python/src/checked_arguments.h"
#include "python/src/compound_split_runs.h"
#include "python/src/compound_splits.h"
#include "python/src/counted_outputs.h"
#include "python/src/interruptible_run.h"
#include "python/src/python_warnings.h"
#include "python/src/run_cache.h"
#include "python/src/split_reading.h"

namespace py = pybind11;

namespace identity::python {

namespace {

template <typename T>
py::array_t<T> ArrayOf(const std::vector<T>& values) {
  py::array_t<T> array(static_cast<py::ssize_t>(values.size()));
  std::copy(values.begin(), values.end(), array.mutable_data());
  return array;
}

// (set, compounds, mean, minimum, lower quartile, median, upper quartile, maximum, [at or above each
// threshold], [their shares], same fingerprint); the figures None without compounds.
py::tuple SummaryTuple(const HeldOutSetSummary& summary) {
  return py::make_tuple(IdOf(summary.set), summary.compounds, summary.mean, summary.minimum, summary.lowerQuartile,
                        summary.median, summary.upperQuartile, summary.maximum, summary.atOrAbove,
                        summary.shareAtOrAbove, summary.sameFingerprint);
}

// What similarity_run found: per held-out compound in record order, records from 0, "set" the
// index of its set in CATEGORIES; "top" indexes them.
// "text", "json" and "svg": what identity-cli --similarity writes for the run and its --plot picture.
py::dict SimilarityDict(const SimilarityRun& similar, bool skipUnreadable) {
  const SimilarityResults& results = similar.results;
  const SplitNeighbours& split = results.found.splits.at(0);
  std::vector<std::int64_t> records, nearest, common, bits, nearestBits;
  std::vector<std::uint8_t> sets;
  std::vector<double> similarity;
  py::list compounds, nearestCompounds;
  for (const HeldOutNeighbour& one : split.heldOut) {
    records.push_back(static_cast<std::int64_t>(one.record));
    sets.push_back(static_cast<std::uint8_t>(IndexOf(one.set)));
    similarity.push_back(one.neighbour.Similarity());
    nearest.push_back(static_cast<std::int64_t>(one.nearestRecord));
    common.push_back(one.neighbour.commonBits);
    bits.push_back(one.neighbour.queryBits);
    nearestBits.push_back(one.neighbour.referenceBits);
    compounds.append(py::bytes(std::string(results.Compound(one.compound))));
    nearestCompounds.append(py::bytes(std::string(results.Compound(one.nearestCompound))));
  }
  py::list summary;
  for (const HeldOutSetSummary& set : results.splits.at(0).sets) summary.append(SummaryTuple(set));
  py::dict found;
  found["fingerprint"] = results.Fingerprint();
  found["thresholds"] = results.thresholds;
  found["training_compounds"] = split.trainingCompounds;
  found["record"] = ArrayOf(records);
  found["set"] = ArrayOf(sets);
  found["similarity"] = ArrayOf(similarity);
  found["nearest"] = ArrayOf(nearest);
  found["common_bits"] = ArrayOf(common);
  found["bits"] = ArrayOf(bits);
  found["nearest_bits"] = ArrayOf(nearestBits);
  found["compound"] = compounds;
  found["nearest_compound"] = nearestCompounds;
  found["summary"] = summary;
  found["top"] = results.splits.at(0).top;
  found["skipped"] = SkippedList(similar.unreadable.at(0));
  found["missing"] = MissingList(split.missing);
  found["text"] = py::bytes(SimilarityOutputFromOne(OutputFormat::Text, results, skipUnreadable));
  found["json"] = py::bytes(SimilarityOutputFromOne(OutputFormat::Json, results, skipUnreadable));
  found["svg"] = py::bytes(SimilarityPlotSvg(results));
  return found;
}

// The fingerprint asked for, its radius and bits checked as the command line checks them.
MorganFingerprint FingerprintAsked(const CountArgument& radius, const CountArgument& bits, SettingWords words) {
  return {static_cast<unsigned>(CheckedCountArgument(Setting::FingerprintRadius, radius, words)),
          static_cast<unsigned>(CheckedCountArgument(Setting::FingerprintBits, bits, words))};
}

// fingerprints() calls its fingerprint's settings radius= and bits=.
std::string FingerprintsWords(Setting setting, std::optional<std::string_view> value) {
  if (setting == Setting::FingerprintRadius) return "radius=";
  if (setting == Setting::FingerprintBits) return "bits=";
  return PythonSettingWords(setting, value);
}

// A copy of `set` as an n x words uint64 array.
py::array_t<std::uint64_t> ArrayOfSet(const similarity::FingerprintSet& set) {
  py::array_t<std::uint64_t> array({static_cast<py::ssize_t>(set.Size()), static_cast<py::ssize_t>(set.WordsEach())});
  std::copy(set.Words(), set.Words() + set.Size() * set.WordsEach(), array.mutable_data());
  return array;
}

// The search `nearest(queries, references) -> (similarity, index)`, a Python callable, with the GIL
// taken while it runs; the bit counts of each pair it names are worked out here, and an index
// outside the references is refused rather than read.
NearestSearch PythonSearch(const py::object& nearest) {
  return [nearest](const similarity::FingerprintSet& queries, const similarity::FingerprintSet& references) {
    const py::gil_scoped_acquire locked;
    const auto found = nearest(ArrayOfSet(queries), ArrayOfSet(references)).cast<py::tuple>();
    const auto index = found[1].cast<py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>>();
    if (static_cast<std::size_t>(index.size()) != queries.Size())
      throw std::runtime_error("the search gave " + std::to_string(index.size()) + " answers for " +
                               std::to_string(queries.Size()) + " queries");
    std::vector<similarity::Neighbour> neighbours;
    neighbours.reserve(queries.Size());
    for (std::size_t i = 0; i < queries.Size(); ++i) {
      const std::int64_t at = index.data()[i];
      if (at < 0 || static_cast<std::size_t>(at) >= references.Size())
        throw std::runtime_error("the search gave reference " + std::to_string(at) + " of " +
                                 std::to_string(references.Size()));
      const auto reference = static_cast<std::size_t>(at);
      std::uint32_t common = 0;
      for (std::size_t word = 0; word < queries.WordsEach(); ++word)
        common += static_cast<std::uint32_t>(
            std::popcount(queries.Fingerprint(i)[word] & references.Fingerprint(reference)[word]));
      neighbours.push_back(
          {static_cast<std::uint32_t>(reference), common, queries.BitCount(i), references.BitCount(reference)});
    }
    return neighbours;
  };
}

// SimilarityDict of one split, interruptible, with progress; searched by `search` when it is not None.
py::dict WatchedSimilarity(const CompoundSplit& split, const FileReading& reading, const CountArgument& radius,
                           const CountArgument& bits, const py::object& thresholds, const CountArgument& top,
                           bool skipUnreadable, const CountArgument& maxAtoms, const std::optional<std::string>& cache,
                           const std::optional<std::string>& cacheLimit, const py::object& progress,
                           const py::object& threads, const py::object& search) {
  const SimilaritySettings settings{
      FingerprintAsked(radius, bits, PythonSettingWords), CheckedSimilaritiesArgument(Setting::Thresholds, thresholds),
      static_cast<std::size_t>(CheckedCountArgument(Setting::Top, top)),
      static_cast<std::size_t>(CheckedCountArgument(Setting::MaxAtoms, maxAtoms)), skipUnreadable,
      search.is_none() ? NearestSearch{} : PythonSearch(search)};
  WatchedRun watched;
  watched.threads = CheckedThreadsArgument(threads);
  AskCache(watched, cache, cacheLimit);
  const SimilarityRun found = RunOnCompoundSplits<1>(
      {&split}, reading, watched, progress,
      [&](const SplitOpener& splits, const std::vector<std::string>& names, const RunControl& control) {
        return RunSimilarity(names, splits, settings, control);
      });
  return SimilarityDict(found, skipUnreadable);
}

// (fingerprints of the texts read, n x bits / 64 uint64, whether each text was read), interruptible,
// with progress.
py::tuple FingerprintsRun(const std::vector<std::string>& texts, const CountArgument& radius, const CountArgument& bits,
                          bool skipUnreadable, const CountArgument& maxAtomsGiven,
                          const std::optional<std::string>& cache, const std::optional<std::string>& cacheLimit,
                          const py::object& progress, const py::object& threads) {
  const MorganFingerprint fingerprint = FingerprintAsked(radius, bits, FingerprintsWords);
  const auto maxAtoms = static_cast<std::size_t>(CheckedCountArgument(Setting::MaxAtoms, maxAtomsGiven));
  WatchedRun watched;
  watched.threads = CheckedThreadsArgument(threads);
  AskCache(watched, cache, cacheLimit);
  CacheWarnings cacheFaults;
  const TextFingerprints found = RunInterruptibly(
      [&](WatchedRun& run) {
        return WithKeyCache(
            LocalPrivateFiles(), run.cache, run.cacheLimit,
            [&](KeyCache* keys) {
              return FingerprintTexts("smiles", texts, fingerprint, maxAtoms, skipUnreadable, run.Control(keys));
            },
            cacheFaults.Keeper());
      },
      watched, progress);
  cacheFaults.Warn();
  const py::ssize_t words = fingerprint.bits / 64;
  py::array_t<std::uint64_t> fingerprints({static_cast<py::ssize_t>(found.words.size()) / words, words});
  std::copy(found.words.begin(), found.words.end(), fingerprints.mutable_data());
  py::array_t<bool> read(static_cast<py::ssize_t>(found.read.size()));
  std::copy(found.read.begin(), found.read.end(), read.mutable_data());
  return py::make_tuple(fingerprints, read);
}

using Fingerprints = py::array_t<std::uint64_t, py::array::c_style>;

// `array` as fingerprints of packed words, as it is: anything else is refused rather than
// converted, so that what is searched is what the caller holds.
Fingerprints FingerprintsOf(const py::handle& array, const char* name) {
  const std::string shape = " is an array of uint64 of shape (n, words) as fingerprints() returns";
  if (!py::array_t<std::uint64_t>::check_(array)) {
    const py::object type =
        py::isinstance<py::array>(array) ? py::object(array.attr("dtype")) : py::object(py::type::of(array));
    throw py::type_error(name + shape + ", not " + py::str(type).cast<std::string>());
  }
  const auto fingerprints = py::reinterpret_borrow<py::array>(array);
  if (fingerprints.ndim() != 2 || fingerprints.shape(1) == 0)
    throw py::value_error(name + shape + ", not of shape " + py::str(fingerprints.attr("shape")).cast<std::string>());
  if (!(fingerprints.flags() & py::array::c_style))
    throw py::value_error(std::string(name) + " is not C-contiguous: give numpy.ascontiguousarray(" + name + ")");
  return py::reinterpret_borrow<Fingerprints>(array);
}

similarity::FingerprintSet SetOf(const Fingerprints& array) {
  return similarity::FingerprintSet(static_cast<std::size_t>(array.shape(1)) * 64,
                                    {array.data(), array.data() + array.size()});
}

// (similarity, index): for each query its nearest reference by Tanimoto similarity, the lowest
// index of equals; interruptible, with progress (the queries searched).
py::tuple Nearest(const py::handle& queryArray, const py::handle& referenceArray, const py::object& threads,
                  const py::object& progress) {
  const unsigned workers = CheckedThreadsArgument(threads);
  const Fingerprints queries = FingerprintsOf(queryArray, "queries");
  const Fingerprints references = FingerprintsOf(referenceArray, "references");
  if (queries.shape(1) != references.shape(1))
    throw py::value_error("queries have " + std::to_string(queries.shape(1)) + " words each and references " +
                          std::to_string(references.shape(1)) + ": fingerprints of one width are compared");
  if (references.shape(0) == 0) throw py::value_error("references holds no fingerprint to compare with");
  const auto count = static_cast<std::size_t>(queries.shape(0));
  py::array_t<double> similarity(queries.shape(0));
  py::array_t<std::int64_t> index(queries.shape(0));
  double* similarityOut = similarity.mutable_data();
  std::int64_t* indexOut = index.mutable_data();
  WatchedRun watched;
  watched.toSearch = count;
  // The caller holds both arrays, which the copies into the sets read; the outputs are ours.
  RunInterruptibly(
      [&](WatchedRun& run) {
        const similarity::SortedReferences sorted(SetOf(references));
        const std::vector<similarity::Neighbour> nearest = similarity::NearestNeighbours(
            SetOf(queries), sorted, {.threads = workers, .searched = &run.searched, .stop = &run.stop});
        for (std::size_t i = 0; i < count; ++i) {
          similarityOut[i] = nearest[i].Similarity();
          indexOut[i] = nearest[i].reference;
        }
        return true;
      },
      watched, progress);
  return py::make_tuple(similarity, index);
}

}  // namespace

void DefineSimilarityFunctions(py::module_& module) {
  module.attr("DEFAULT_FINGERPRINT_RADIUS") = MorganFingerprint{}.radius;
  module.attr("DEFAULT_FINGERPRINT_BITS") = MorganFingerprint{}.bits;
  module.attr("DEFAULT_SIMILARITY_THRESHOLDS") = py::tuple(py::cast(DefaultSimilarityThresholds()));
  module.attr("DEFAULT_TOP") = kDefaultNearestShown;
  module.def("similarity_run", &WatchedSimilarity, py::arg("split"), py::arg("reading"), py::arg("radius"),
             py::arg("bits"), py::arg("thresholds"), py::arg("top"), py::arg("skip_unreadable"), py::arg("max_atoms"),
             py::arg("cache"), py::arg("cache_limit"), py::arg("progress"), py::arg("threads"),
             py::arg("search") = py::none());
  module.def("fingerprints_run", &FingerprintsRun, py::arg("smiles"), py::arg("radius"), py::arg("bits"),
             py::arg("skip_unreadable"), py::arg("max_atoms"), py::arg("cache"), py::arg("cache_limit"),
             py::arg("progress"), py::arg("threads"));
  module.def("nearest", &Nearest, py::arg("queries"), py::arg("references"), py::arg("threads"), py::arg("progress"));
}

}  // namespace identity::python
