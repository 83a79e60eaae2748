// splitident._core: the C++ comparison behind the Python package. Splits arrive as file names
// (bytes, as the operating system has them) or as one set-marker byte per record; the Python
// side turns everything else into those.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <variant>

#include "core/compare/agreement_measures.h"
#include "core/files/named_files.h"
#include "core/files/posix/local_files.h"
#include "core/forms/index_split.h"
#include "core/forms/label_mapping.h"
#include "core/forms/split_forms.h"
#include "core/molecules/compound_identity.h"
#include "core/molecules/smiles_atoms.h"
#include "core/render/measure_text.h"
#include "core/render/pairwise_formats.h"
#include "core/render/plots.h"
#include "core/runs/leakage_run.h"
#include "core/runs/pairwise_run.h"
#include "core/sets/set_category.h"
#include "core/start_up/chosen_kernels.h"
#include "python/src/activity_bindings.h"
#include "python/src/fold_bindings.h"
#include "python/src/checked_arguments.h"
#include "python/src/comparison.h"
#include "python/src/comparison_state.h"
#include "python/src/compound_split_runs.h"
#include "python/src/compound_splits.h"
#include "python/src/counted_outputs.h"
#include "python/src/identity_argument.h"
#include "python/src/python_errors.h"
#include "python/src/run_cache.h"
#include "python/src/setting_arguments.h"
#include "python/src/similarity_bindings.h"
#include "python/src/split_reading.h"
#include "python/src/split_sources.h"

namespace py = pybind11;

namespace identity::python {

namespace {

// Takes the whole array as one span of bytes, one per record. PairwiseOfMarkerArrays calls it
// while the GIL is held, so that its run is given StoredMarkers and not Python objects.
StoredMarkers MarkersOf(const MarkerArray& array) {
  StoredMarkers markers;
  markers.Append({array.data(), static_cast<std::size_t>(array.size())});
  return markers;
}

// An absent figure becomes NaN, so that Python gets a float either way and a figure of 0 stays
// distinct from no figure.
double OrNan(const std::optional<double>& value) { return value.value_or(std::nan("")); }

// WithSplitForms without the GIL, its notes warned of once the work is done; called with it.
template <typename Work>
auto Unlocked(const FileReading& reading, Work work) {
  // Declared outside the lambda below, because the notes are gathered without the GIL but warned
  // of with it.
  ReadNotes notes;
  // The lambda is called on the spot to bound the release of the GIL: its guard is destroyed when
  // the lambda returns or throws, so WarnOf and the caller have the GIL again. If the work throws,
  // the exception passes on and WarnOf is not reached.
  auto result = [&] {
    py::gil_scoped_release unlocked;
    return WithSplitForms(reading, notes, work);
  }();
  WarnOf(notes);
  return result;
}

// The array is allocated once, from markers.Size(), so the replayed pieces have to add up to
// exactly that many bytes.
py::array_t<std::uint8_t> ArrayOf(const StoredMarkers& markers) {
  py::array_t<std::uint8_t> array(static_cast<py::ssize_t>(markers.Size()));
  std::uint8_t* out = array.mutable_data();
  StoredMarkers::Replay replay(markers);
  // An empty piece ends the replay. std::copy returns the position after the last byte written, so
  // pieces of 4, 4 and 2 bytes fill places 0 to 3, 4 to 7 and 8 to 9.
  for (auto piece = replay.NextMarkers(); !piece.empty(); piece = replay.NextMarkers())
    out = std::copy(piece.begin(), piece.end(), out);
  return array;
}

// The control of a run that Python does not watch: records returned from 0, as Python indexes them.
RunControl UnwatchedControl() {
  RunControl control;
  control.recordBase = 0;
  return control;
}

Comparison CompareFileSplits(const std::string& split1, const std::string& split2, const FileReading& reading) {
  // ComparisonOf takes the finished run once Unlocked has returned, so it executes with the GIL
  // held; only the reading and comparing go on without it.
  return ComparisonOf(Unlocked(reading, [&](const SplitForms& splits) {
    // The nullopt stands where a run by compound passes its CompoundSettings.
    return RunComparison(split1, split2, splits, std::nullopt, UnwatchedControl());
  }));
}

Comparison CompareCompoundSplits(const std::string& split1, const std::string& split2, const FileReading& reading,
                                 const std::string& identityName) {
  // Only the identity is given here, so the other members of CompoundSettings keep their defaults;
  // CompareCompoundRun sets them from its arguments instead. The name is looked up before the GIL
  // is released.
  const CompoundSettings settings{IdentityNamed(identityName)};
  return ComparisonOf(Unlocked(reading, [&](const SplitForms& splits) {
    return RunComparison(split1, split2, splits, settings, UnwatchedControl());
  }));
}

// {"records", "compounds", "in_several_sets": [(compound, [(record, set), ...]), ...], "repeated_within_one_set",
//  "missing": [(record, compound as written), ...]}
py::dict LeakageDict(const SplitLeakage& leakage) {
  py::list leaked;
  for (const LeakedCompound& compound : leakage.inSeveralSets) {
    // A fresh list for each compound: appending to a shared one would make every tuple in the
    // result show the same records.
    py::list records;
    for (const CompoundRecord& record : compound.records)
      records.append(py::make_tuple(record.record, IdOf(record.category)));
    // The compound goes out as bytes because pybind11 would decode a std::string as UTF-8 and
    // raise on text that is not; what the file holds is passed on as it stands.
    leaked.append(py::make_tuple(py::bytes(compound.compound), records));
  }
  py::dict result;
  result["records"] = leakage.records;
  result["compounds"] = leakage.compounds;
  result["in_several_sets"] = leaked;
  result["repeated_within_one_set"] = leakage.repeatedWithinOneSet;
  result["missing"] = MissingList(leakage.missing);
  return result;
}

// What identity-cli --leakage writes for the run, as text and as JSON: the result's report() and to_dict().
void AddLeakageOutputs(py::dict& result, const LeakageRun& run, const std::string& identityName, bool skipUnreadable) {
  // Both outputs are rendered from the same run.splits, so the text and the JSON describe one run
  // and the split is not read again.
  result["text"] = py::bytes(LeakageOutputFromOne(OutputFormat::Text, identityName, run.splits, skipUnreadable));
  result["json"] = py::bytes(LeakageOutputFromOne(OutputFormat::Json, identityName, run.splits, skipUnreadable));
}

py::dict LeakageOf(const std::string& split, const FileReading& reading, const std::string& identityName) {
  const CompoundSettings settings{IdentityNamed(identityName)};
  // RunLeakage takes a list of splits. One name goes in, so front() below is the result for this
  // split.
  const LeakageRun run = Unlocked(
      reading, [&](const SplitForms& splits) { return RunLeakage({split}, splits, settings, UnwatchedControl()); });
  py::dict result = LeakageDict(run.splits.front().leakage);
  // This call takes no skip_unreadable argument, so the outputs are rendered as for a run that was
  // not asked to skip; WatchedLeakage passes on its own flag.
  AddLeakageOutputs(result, run, identityName, false);
  return result;
}

// The settings of a run by compound that Python asks for.
CompoundSettings CompoundSettingsAsked(const std::string& identityName, bool skipUnreadable,
                                       const CountArgument& maxAtoms) {
  // The members are filled by position: identity, atom limit, then how repeated and unreadable
  // compounds are treated. Refuse is fixed, so the Python caller can choose to skip unreadable
  // compounds but has no argument for repeated ones.
  return {IdentityNamed(identityName),
          static_cast<std::size_t>(CheckedCountArgument(Setting::MaxAtoms, maxAtoms)),
          {RepeatedCompounds::Refuse, skipUnreadable}};
}

// (Comparison, skipped of split 1, skipped of split 2), interruptible, with progress.
py::tuple CompareCompoundRun(const CompoundSplit& split1, const CompoundSplit& split2, const FileReading& reading,
                             const std::string& identityName, bool skipUnreadable, const CountArgument& maxAtoms,
                             const std::optional<std::string>& cache, const std::optional<std::string>& cacheLimit,
                             const py::object& progress) {
  // The settings and the cache arguments are checked before RunOnCompoundSplits, so that a bad
  // value is refused before any split is worked on.
  const CompoundSettings settings = CompoundSettingsAsked(identityName, skipUnreadable, maxAtoms);
  WatchedRun watched;
  AskCache(watched, cache, cacheLimit);
  // The template argument is the number of splits and has to match the list of pointers. The
  // callback gets as many names, and run.unreadable below is indexed in the same order.
  ComparisonRun run = RunOnCompoundSplits<2>(
      {&split1, &split2}, reading, watched, progress,
      [&](const SplitOpener& splits, const std::vector<std::string>& names, const RunControl& control) {
        // The control comes from the watched run, which is what carries progress, interruption and
        // the cache into the comparison; UnwatchedControl would cut it off from them.
        return RunComparison(names[0], names[1], splits, settings, control);
      });
  // Both lists are built before the run is moved into ComparisonOf below. Reading run.unreadable
  // after the move, or inside the same make_tuple call, could find it already emptied.
  const py::list skipped1 = SkippedList(run.unreadable[0]);
  const py::list skipped2 = SkippedList(run.unreadable[1]);
  return py::make_tuple(ComparisonOf(std::move(run)), skipped1, skipped2);
}

// LeakageDict and "skipped", interruptible, with progress.
py::dict WatchedLeakage(const CompoundSplit& split, const FileReading& reading, const std::string& identityName,
                        bool skipUnreadable, const CountArgument& maxAtoms, const std::optional<std::string>& cache,
                        const std::optional<std::string>& cacheLimit, const py::object& progress) {
  const CompoundSettings settings = CompoundSettingsAsked(identityName, skipUnreadable, maxAtoms);
  WatchedRun watched;
  AskCache(watched, cache, cacheLimit);
  const LeakageRun run =
      RunOnCompoundSplits<1>({&split}, reading, watched, progress,
                             [&](const SplitOpener& splits, const std::vector<std::string>& names,
                                 const RunControl& control) { return RunLeakage(names, splits, settings, control); });
  // A reference into `run`, which stays alive until the function returns; the dictionary is built
  // from it without copying the results first.
  const SplitLeakage& found = run.splits.front().leakage;
  py::dict result = LeakageDict(found);
  result["skipped"] = SkippedList(found.unreadable);
  AddLeakageOutputs(result, run, identityName, skipUnreadable);
  return result;
}

py::array_t<std::uint8_t> ReadMarkers(const std::string& split, const FileReading& reading) {
  // The stream is opened, read and closed inside the unlocked part, and only the stored markers
  // come out of it.
  const StoredMarkers markers = Unlocked(reading, [&](const SplitForms& splits) {
    StoredMarkers stored;
    const auto stream = splits.OpenMarkers(split);
    // Each piece is appended before the next is asked for, so no piece has to outlive the
    // following call of NextMarkers. An empty piece means the end.
    for (auto piece = stream->NextMarkers(); !piece.empty(); piece = stream->NextMarkers()) stored.Append(piece);
    return stored;
  });
  // Creating a numpy array needs the GIL, so this waits until Unlocked has returned.
  return ArrayOf(markers);
}

py::array_t<std::uint8_t> LabelMarkers(const std::vector<std::string>& labels,
                                       const std::optional<std::string>& mapping) {
  // Only the mapping is handed to ReadSettings and only the labels part of its answer is used, so
  // labels given as a list are mapped by the same settings code as a reading. A mapping of None
  // passes through as no mapping given.
  const std::vector<unsigned char> markers = MarkersOfLabels(labels, ReadSettings({mapping}).labels);
  py::array_t<std::uint8_t> array(static_cast<py::ssize_t>(markers.size()));
  std::copy(markers.begin(), markers.end(), array.mutable_data());
  return array;
}

using Int32Rows = py::array_t<std::int32_t, py::array::c_style>;
using Int64Rows = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;
using UInt64Rows = py::array_t<std::uint64_t, py::array::c_style | py::array::forcecast>;

// Rows in contiguous int32 are read where they are; uint64 as uint64, so that a row above the
// highest int64 is said as given, not wrapped to a negative one; any other integers as int64,
// copied if they must be.
py::array_t<std::uint8_t> FromIndices(const CountArgument& records,
                                      const std::vector<std::tuple<std::string, char, py::array>>& given) {
  // The count stays a Python integer, which has no upper bound, until it has been compared with
  // the limit. A count of 2**70 is therefore refused with its own digits in the message, where a
  // conversion to 64 bits first would fail without them.
  const py::int_ count = CountInteger(Setting::Records, records);
  if (count > py::int_(IndexSplit::kMaxRecords))  // beyond what MarkersOfIndexLists could be handed
    throw std::invalid_argument("from_indices: " + IndexSplit::TooManyRecords(py::repr(count).cast<std::string>()));
  std::vector<IndexList> lists;
  std::vector<py::array> held;  // what the lists view, alive until they are read
  for (const auto& [name, marker, rows] : given) {
    // The list starts without rows; whichever branch below fits the array's type sets the span.
    IndexList list{name, static_cast<unsigned char>(marker), {}};
    // check_ converts nothing: it holds just for an array that is int32 and contiguous already. A
    // stepped view such as a[::2] over many rows does not pass and goes to the int64 branch, which
    // copies it.
    if (Int32Rows::check_(rows)) {
      const auto narrow = rows.cast<Int32Rows>();
      list.rows = std::span<const std::int32_t>(narrow.data(), static_cast<std::size_t>(narrow.size()));
      // The span points into the array's buffer, and for a converted array this handle is the only
      // owner of that buffer. Growing `held` moves handles and not the numbers, so spans taken
      // earlier stay valid.
      held.push_back(narrow);
    } else if (py::isinstance<py::array>(rows) && rows.dtype().kind() == 'u' && rows.dtype().itemsize() == 8) {
      // A row of 2**63 stays 9223372036854775808 here; as int64 it would turn into
      // -9223372036854775808 and be reported as a row nobody gave.
      const auto wide = UInt64Rows::ensure(rows);
      if (!wide) throw py::error_already_set();
      list.rows = std::span<const std::uint64_t>(wide.data(), static_cast<std::size_t>(wide.size()));
      held.push_back(wide);
    } else {
      // Narrower integers, signed or unsigned, all fit in int64, so widening them changes no
      // value. An int64 array that is contiguous already is used without a copy.
      const auto wide = Int64Rows::ensure(rows);
      if (!wide) throw py::error_already_set();
      list.rows = std::span<const std::int64_t>(wide.data(), static_cast<std::size_t>(wide.size()));
      held.push_back(wide);
    }
    // The copy of `list` holds a span and no numbers of its own, so it depends on `held` until
    // MarkersOfIndexLists has returned.
    lists.push_back(list);
  }
  // The cast to 64 bits comes after the comparison with kMaxRecords, so a count too large for it
  // has been refused already.
  return ArrayOf(MarkersOfIndexLists(count.cast<std::uint64_t>(), lists));
}

Comparison CompareMarkerArrays(const MarkerArray& split1, const MarkerArray& split2, const std::string& name1,
                               const std::string& name2) {
  // The arrays are read where they are, and stay alive and unchanged while the GIL is released:
  // the caller holds them, and forcecast made a private copy of any that was not one byte a record.
  const HeldSplit first{name1, {split1.data(), split1.data() + split1.size()}, {}};
  const HeldSplit second{name2, {split2.data(), split2.data() + split2.size()}, {}};
  // The called lambda ends the release of the GIL before ComparisonOf starts. The opener is given
  // pointers to `first` and `second`, which therefore have to stay in this scope for the whole
  // run.
  return ComparisonOf([&] {
    py::gil_scoped_release unlocked;
    return RunComparison(name1, name2, HeldSplitOpener({&first, &second}), std::nullopt, UnwatchedControl());
  }());
}

py::dict PairwiseOfMarkerArrays(const std::vector<MarkerArray>& arrays, const std::vector<std::string>& names) {
  std::vector<StoredMarkers> splits;
  // The arrays are read while the GIL is held, and the unlocked run below then works on `splits`
  // alone.
  for (const MarkerArray& array : arrays) splits.push_back(MarkersOf(array));
  PairwiseRun run = [&] {
    py::gil_scoped_release unlocked;
    return RunPositionPairwise(names, splits);
  }();
  // Raises ValueError for a refused run and needs the GIL for it. It has to come before
  // run.results is dereferenced, as a refusal leaves no results to rely on.
  RaiseRefusal(run.diagnostics);
  const PairwiseResults& results = *run.results;
  const auto count = static_cast<py::ssize_t>(splits.size());
  py::array_t<double> agreement({count, count});
  py::array_t<double> kappa({count, count});
  // The unchecked views leave out the bounds test on each cell, so both indices must stay below
  // `count`, the size the arrays were made with.
  auto agreementCells = agreement.mutable_unchecked<2>();
  auto kappaCells = kappa.mutable_unchecked<2>();
  for (py::ssize_t i = 0; i < count; ++i) {
    // The whole square is filled, diagonal and both halves, so results.pairs is read as `count`
    // rows of `count` cells: three splits give nine cells.
    for (py::ssize_t j = 0; j < count; ++j) {
      const PairAgreement& pair = results.pairs[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      agreementCells(i, j) = pair.figures ? pair.figures->percent : std::nan("");  // nan: nothing compared
      // Two things can be absent. Without figures both matrices hold NaN; with figures but no
      // kappa, only this one does and the agreement is still a number.
      kappaCells(i, j) = pair.figures ? OrNan(pair.figures->kappa) : std::nan("");
    }
  }
  py::dict matrices;
  matrices["agreement"] = agreement;
  matrices["kappa"] = kappa;
  matrices["records"] = results.records;
  // The text, JSON and SVG are made now from the same results as the matrices, so Python can hand
  // them out later without another run.
  matrices["text"] = py::bytes(PairwiseText(results));
  matrices["json"] = py::bytes(PairwiseJson(results));
  matrices["svg"] = py::bytes(PairwisePlotSvg(results));
  return matrices;
}

// Copies the counts, so the array does not depend on the Comparison it came from. Row and column
// keep their places: counts[2][0] is read in Python as table[2, 0].
py::array_t<std::int64_t> TableArray(const ContingencyTable& table) {
  py::array_t<std::int64_t> array({kCategoryCount, kCategoryCount});
  auto cells = array.mutable_unchecked<2>();
  for (int row = 0; row < kCategoryCount; ++row)
    for (int column = 0; column < kCategoryCount; ++column)
      cells(row, column) = static_cast<std::int64_t>(table.counts[row][column]);
  return array;
}

// One row of the report per set: (id, first, second, average, identical, percent, percent text).
py::list SetRows(const Comparison& comparison) {
  py::list rows;
  const ReportFigures& figures = comparison.results.figures;
  // One index picks both the name from kCategoryIds and the row from figures.Sets, so the sets
  // have to come first in kCategoryIds. The table, in contrast, runs over kCategoryCount.
  for (int set = 0; set < kSetCount; ++set) {
    const SetStatistics& row = figures.Sets[static_cast<std::size_t>(set)];
    // The percentage goes out twice: the exact number for calculating, and the text made from
    // IdenticalPercent for showing. Formatting the exact number in Python instead could show
    // something other than the report does.
    rows.append(py::make_tuple(std::string(kCategoryIds[set]), row.N1, row.N2, row.Naverage, row.Identical,
                               row.IdenticalExactPercent, PercentText(row.IdenticalPercent)));
  }
  return rows;
}

// What SET may be in labels=, each with the text the core's mapping reads for it: the mapping's
// names, each set's preceded by the category name the results give it, in the order messages list them.
py::dict SetNamesOfLabels() {
  py::dict names;
  for (const auto& [name, marker] : kSetNamesOfLabels) {
    // A marker of a set is written as its single character; kNoSetMarker is not written as a
    // character, so there the name itself is the text.
    const std::string text = marker == kNoSetMarker ? std::string(name) : std::string(1, static_cast<char>(marker));
    // Only names longer than one character bring in the category's name, placed before them.
    // Should the two be the same word, the next assignment stores the same text again and the key
    // keeps its place, as a Python dict keeps insertion order.
    if (name.size() > 1) names[py::str(IdOf(CategoryOfMarker(marker)))] = text;
    names[py::str(std::string(name))] = text;
  }
  return names;
}

}  // namespace

}  // namespace identity::python

// Runs once, at the first import. The classes are bound before the functions that take or return
// them, since pybind11 writes a function's signature when it is defined and can name only types it
// knows by then.
PYBIND11_MODULE(_core, module) {
  using namespace identity;
  using namespace identity::python;
  module.doc() = "The C++ comparison behind splitident; use the functions of splitident itself.";
  ChooseKernels();  // a kernel set that cannot be had fails the import (ImportError), before any work
  // From here on, file errors thrown by the bound functions arrive as OSError, and format and key
  // cache errors as ValueError.
  RegisterErrorTranslators();
  py::tuple categories(kCategoryIds.size());
  // The order matters beyond display: similarity_run gives the set of a held-out compound as an
  // index into this tuple.
  for (std::size_t i = 0; i < kCategoryIds.size(); ++i) categories[i] = py::str(std::string(kCategoryIds[i]));
  module.attr("CATEGORIES") = categories;
  module.attr("SET_NAMES_OF_LABELS") = SetNamesOfLabels();
  // The cast alone would give a Python list; the tuple keeps callers from changing the names.
  module.attr("COMPOUND_IDENTITIES") = py::tuple(py::cast(NamesOf(kCompoundIdentityNames)));
  module.attr("__version__") = IDENTITY_VERSION;
  module.attr("DEFAULT_MAX_ATOMS") = kDefaultMaxAtoms;

  // No constructor is bound, so Python gets a Comparison from a compare function or by unpickling.
  // The properties are computed at each access: `table` and `sets` build a new object every time,
  // and changing one leaves the Comparison as it was.
  py::class_<Comparison>(module, "Comparison")
      .def_property_readonly("records", [](const Comparison& c) { return c.results.figures.SplitLength; })
      .def_property_readonly("agreement", [](const Comparison& c) { return c.results.figures.Agreement; })
      .def_property_readonly("sets", &SetRows)
      .def_property_readonly("table", [](const Comparison& c) { return TableArray(c.results.table); })
      .def_property_readonly("kappa", [](const Comparison& c) { return OrNan(c.results.kappa); })
      .def_property_readonly("jaccard",
                             [](const Comparison& c) {
                               py::dict byset;
                               const auto& indices = c.results.jaccard;
                               // Only the sets are listed; a set without an index gets NaN and
                               // keeps its key, so the dictionary has the same keys for every
                               // comparison.
                               for (int set = 0; set < kSetCount; ++set)
                                 byset[py::str(std::string(kCategoryIds[set]))] = OrNan(indices[set]);
                               return byset;
                             })
      .def_property_readonly("unmatched",
                             [](const Comparison& c) {
                               py::dict unmatched;
                               unmatched["split1"] = UnmatchedList(c.onlyInFirst);
                               unmatched["split2"] = UnmatchedList(c.onlyInSecond);
                               return unmatched;
                             })
      .def("report", [](const Comparison& c) { return py::bytes(c.Report()); })
      .def("json", &Comparison::Json)
      .def("svg", &Comparison::Svg)
      .def(py::pickle(&ComparisonState, &ComparisonOfState));

  // The count of records is checked in the constructor, so a bad one is refused when the reading
  // is made and not when a file is read with it. None leaves a setting unset.
  py::class_<FileReading>(module, "FileReading")
      .def(py::init([](std::optional<std::string> labels, std::optional<std::string> labelColumn,
                       std::optional<std::string> compoundColumn, const std::optional<CountArgument>& records) {
             return FileReading{
                 std::move(labels), std::move(labelColumn), std::move(compoundColumn),
                 records ? std::optional(CheckedCountArgument(Setting::Records, *records)) : std::nullopt};
           }),
           py::arg("labels") = py::none(), py::arg("label_column") = py::none(),
           py::arg("compound_column") = py::none(), py::arg("records") = py::none());
  module.def("compare_files", &CompareFileSplits, py::arg("split1"), py::arg("split2"), py::arg("reading"));
  module.def("compare_markers", &CompareMarkerArrays, py::arg("split1"), py::arg("split2"), py::arg("name1"),
             py::arg("name2"));
  // This and `leakage` run without progress or a cache and take no atom limit; the two functions
  // ending in _run are the watched forms of the same work.
  module.def("compare_compounds", &CompareCompoundSplits, py::arg("split1"), py::arg("split2"), py::arg("reading"),
             py::arg("identity"));
  module.def("leakage", &LeakageOf, py::arg("split"), py::arg("reading"), py::arg("identity"));
  // No argument has a default, so the Python side must pass all nine, with None for a cache or
  // limit that is not wanted. The answer is a tuple of the Comparison and the skipped records of
  // each split.
  module.def("compare_compound_run", &CompareCompoundRun, py::arg("split1"), py::arg("split2"), py::arg("reading"),
             py::arg("identity"), py::arg("skip_unreadable"), py::arg("max_atoms"), py::arg("cache"),
             py::arg("cache_limit"), py::arg("progress"));
  // Returns the same keys as `leakage`, with "skipped" added.
  module.def("leakage_run", &WatchedLeakage, py::arg("split"), py::arg("reading"), py::arg("identity"),
             py::arg("skip_unreadable"), py::arg("max_atoms"), py::arg("cache"), py::arg("cache_limit"),
             py::arg("progress"));
  module.def("molecules_available", &MoleculesAvailable);
  module.def("read_markers", &ReadMarkers, py::arg("split"), py::arg("reading"));
  module.def("label_markers", &LabelMarkers, py::arg("labels"), py::arg("mapping"));
  // Each entry of `lists` is a tuple of a name, a marker of one character and an array of rows.
  module.def("from_indices", &FromIndices, py::arg("records"), py::arg("lists"));
  module.def("pairwise_markers", &PairwiseOfMarkerArrays, py::arg("splits"), py::arg("names"));
  // These add their functions to the same module. They come after FileReading is bound because
  // similarity_run takes one.
  DefineSimilarityFunctions(module);
  DefineActivityFunctions(module);
  DefineFoldFunctions(module);
}
