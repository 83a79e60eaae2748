#include "python/src/activity_bindings.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/files/file_format_error.h"
#include "core/render/activity_formats.h"
#include "core/render/svg_activity_plot.h"
#include "core/runs/activities_run.h"
#include "python/src/checked_arguments.h"
#include "python/src/compound_splits.h"
#include "python/src/identity_argument.h"
#include "python/src/interruptible_run.h"
#include "python/src/setting_arguments.h"
#include "python/src/split_reading.h"

namespace py = pybind11;

namespace identity::python {

namespace {

using Numbers = py::array_t<double, py::array::c_style>;
// A column of values held in memory, named: each record's number (NaN for none) and, for values
// that are not all numbers, each record's text (a number's as Python writes it, empty for none).
using ValueColumn = std::tuple<std::string, Numbers, std::optional<std::vector<std::string>>>;

// The words of activities(), which takes column= and kind= for the command line's
// --activity-column and --activity-kind.
std::string ActivityArgumentWords(Setting setting, std::optional<std::string_view> value) {
  const std::string words = PythonSettingWords(setting, value);
  constexpr std::string_view kPrefix = "activity_";
  const bool shortened = setting == Setting::ActivityColumn || setting == Setting::ActivityKind;
  return shortened && words.starts_with(kPrefix) ? words.substr(kPrefix.size()) : words;
}

ActivitySettings SettingsAsked(std::vector<std::string> columns, const std::string& kind, const std::string& decimal,
                               const CountArgument& maxClasses, const std::optional<std::string>& tolerance) {
  ActivitySettings settings;
  settings.columns = std::move(columns);
  if (kind != "auto" && kind != "class")
    throw std::invalid_argument("kind is \"auto\" or \"class\", not \"" + kind + "\"");
  settings.kind = kind == "class" ? ActivityKind::Class : ActivityKind::Automatic;
  const std::optional<DecimalMark> mark = ValueNamed(kDecimalMarkNames, decimal);
  if (!mark)
    throw std::invalid_argument(PythonSettingWords(Setting::Decimal, std::nullopt) + " takes " +
                                NameList(kDecimalMarkNames) + ", not \"" + decimal + "\"");
  settings.decimal = *mark;
  settings.maxClasses = static_cast<std::size_t>(CheckedCountArgument(Setting::MaxClasses, maxClasses));
  settings.duplicates = tolerance.has_value();
  if (tolerance) {
    const auto parsed = ParseActivityTolerance(*tolerance);
    if (!parsed)
      throw std::invalid_argument("tolerance is a difference, at least 0 (0.5), or a ratio, at least 1 (\"3x\"), not " +
                                  *tolerance);
    settings.tolerance = *parsed;
  }
  return settings;
}

// The run, its errors as activities() words them: ValueError naming the split.
template <typename Work>
ActivitiesRun Translated(Work work) {
  ActivitiesRun run = [&] {
    try {
      return work();
    } catch (const FileFormatError& error) {
      throw py::value_error(error.File() + ": " + error.Message().Text(ActivityArgumentWords));
    }
  }();
  for (const Diagnostic& one : run.diagnostics) {
    if (!one.refuses) continue;
    if (one.kind == DiagnosticKind::NotATable)
      throw py::value_error(one.file +
                            ": activities reads a table's columns (.csv, .tsv); for a split in another form give each "
                            "record's value in values=");
    throw py::value_error(one.file + ": " + one.message.Text(ActivityArgumentWords));
  }
  return run;
}

// (JSON, text, SVG) of the split's activities, as identity-cli --activities writes them.
py::tuple Outputs(const ActivitiesRun& run, const ActivitySettings& settings, CompoundIdentity identity) {
  const std::optional<DuplicateTerms> terms =
      settings.duplicates
          ? std::optional(DuplicateTerms{std::string(CompoundIdentityName(identity)), settings.tolerance})
          : std::nullopt;
  return py::make_tuple(py::bytes(ActivityOutput(OutputFormat::Json, run.splits, terms)),
                        py::bytes(ActivityOutput(OutputFormat::Text, run.splits, terms)),
                        py::bytes(ActivityPlotSvg(run.splits)));
}

py::tuple ActivitiesOfFile(const std::string& split, const FileReading& reading, std::vector<std::string> columns,
                           const std::string& kind, const std::string& decimal, const CountArgument& maxClasses,
                           const std::optional<std::string>& tolerance, const std::string& identityName,
                           const CountArgument& maxAtoms, const py::object& progress) {
  const ActivitiesSettings settings{
      SettingsAsked(std::move(columns), kind, decimal, maxClasses, tolerance),
      {IdentityNamed(identityName), static_cast<std::size_t>(CheckedCountArgument(Setting::MaxAtoms, maxAtoms))}};
  WatchedRun watched;
  ReadNotes notes;
  const ActivitiesRun run = Translated([&] {
    return RunInterruptibly(
        [&](WatchedRun& control) {
          return WithSplitForms(reading, notes, [&](const SplitForms& forms) {
            return RunActivities({split}, forms, settings, control.Control(nullptr));
          });
        },
        watched, progress);
  });
  // The column a table's compounds came from is news only when they are grouped.
  if (settings.activities.duplicates) WarnOf(notes);
  return Outputs(run, settings.activities, settings.compounds.identity);
}

py::tuple ActivitiesOfValues(const std::string& name, const MarkerArray& markers,
                             const std::vector<ValueColumn>& values,
                             const std::optional<std::vector<std::string>>& compounds, const std::string& kind,
                             const std::string& decimal, const CountArgument& maxClasses,
                             const std::optional<std::string>& tolerance, const std::string& identityName,
                             const CountArgument& maxAtoms, const py::object& progress) {
  const ActivitiesSettings settings{
      SettingsAsked({}, kind, decimal, maxClasses, tolerance),
      {IdentityNamed(identityName), static_cast<std::size_t>(CheckedCountArgument(Setting::MaxAtoms, maxAtoms))}};
  const std::span<const unsigned char> sets(markers.data(), static_cast<std::size_t>(markers.size()));
  HeldActivities held{
      {name, std::vector<unsigned char>(sets.begin(), sets.end()), compounds.value_or(std::vector<std::string>{})}, {}};
  // The arrays are read where they are: the caller holds them while the GIL is released.
  for (const auto& [column, numbers, texts] : values)
    held.columns.push_back({column, std::span<const double>(numbers.data(), static_cast<std::size_t>(numbers.size())),
                            texts ? &*texts : nullptr});
  WatchedRun watched;
  const ActivitiesRun run = Translated([&] {
    return RunInterruptibly(
        [&](WatchedRun& control) { return RunActivities(held, settings, control.Control(nullptr)); }, watched,
        progress);
  });
  return Outputs(run, settings.activities, settings.compounds.identity);
}

}  // namespace

void DefineActivityFunctions(py::module_& module) {
  module.attr("DEFAULT_MAX_CLASSES") = ActivitySettings{}.maxClasses;
  module.def("activities_file", &ActivitiesOfFile, py::arg("split"), py::arg("reading"), py::arg("columns"),
             py::arg("kind"), py::arg("decimal"), py::arg("max_classes"), py::arg("tolerance"), py::arg("identity"),
             py::arg("max_atoms"), py::arg("progress"));
  module.def("activities_values", &ActivitiesOfValues, py::arg("name"), py::arg("markers"), py::arg("values"),
             py::arg("compounds"), py::arg("kind"), py::arg("decimal"), py::arg("max_classes"), py::arg("tolerance"),
             py::arg("identity"), py::arg("max_atoms"), py::arg("progress"));
}

}  // namespace identity::python
