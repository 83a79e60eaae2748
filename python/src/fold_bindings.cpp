/*
 * Compares two fold assignments given as NumPy arrays and returns the outcome as a dict. The
 * arrays become core assignments while the GIL is held, the comparison runs without it, and the
 * dict is built once it is held again. A refused run raises before its result is read.
 */
#include "python/src/fold_bindings.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <string>

#include "core/runs/folds_run.h"
#include "python/src/python_errors.h"

namespace py = pybind11;

namespace identity::python {

namespace {

using FoldNumbers = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;

FoldAssignment AssignmentOf(const FoldNumbers& numbers, std::size_t folds) {
  // A flat pointer range would read a two-dimensional array as one longer list of records, so
  // other shapes are refused.
  if (numbers.ndim() != 1) throw py::value_error("a fold assignment is one fold number per record");
  const std::int64_t* data = numbers.data();
  return {{data, data + numbers.size()}, folds};
}

// What the comparison found: "table" (first folds by rows), the records counted apart, and the
// matching as (first fold, second fold, records) in order of the first fold.
py::dict FoldsDict(const FoldComparison& found) {
  const FoldTable& table = found.table;
  py::array_t<std::int64_t> counts({table.rows, table.columns});
  std::int64_t* cells = counts.mutable_data();
  // The NumPy array is laid out row by row, so with 3 columns cell 5 is row 1, column 2.
  for (std::size_t cell = 0; cell < table.counts.size(); ++cell) cells[cell] = static_cast<std::int64_t>(table.counts[cell]);
  py::list matching;
  for (const MatchedFolds& pair : found.matching) matching.append(py::make_tuple(pair.first, pair.second, pair.records));
  py::dict result;
  result["table"] = counts;
  result["only_in_first"] = table.onlyInFirst;
  result["only_in_second"] = table.onlyInSecond;
  result["in_neither"] = table.inNeither;
  result["matching"] = matching;
  result["matched"] = found.matched;
  result["in_both"] = table.InBoth();
  return result;
}

py::dict CompareFoldNumbers(const FoldNumbers& first, std::size_t firstFolds, const FoldNumbers& second,
                            std::size_t secondFolds, const std::string& name1, const std::string& name2) {
  const FoldAssignment one = AssignmentOf(first, firstFolds), other = AssignmentOf(second, secondFolds);
  FoldsRun run;
  {
    // No Python object may be created or changed in this scope, so the run gets only C++ values,
    // and the refusal and the dict wait until the scope has ended.
    py::gil_scoped_release released;
    run = RunFoldComparison(name1, name2, one, other);
  }
  RaiseRefusal(run.diagnostics);
  return FoldsDict(*run.comparison);
}

}  // namespace

void DefineFoldFunctions(py::module_& module) {
  module.def("compare_folds", &CompareFoldNumbers, py::arg("first"), py::arg("first_folds"), py::arg("second"),
             py::arg("second_folds"), py::arg("name1"), py::arg("name2"));
  module.attr("MOST_MATCHED_FOLDS") = kMostMatchedFolds;
}

}  // namespace identity::python
