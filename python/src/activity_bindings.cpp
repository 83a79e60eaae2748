#include "python/src/activity_bindings.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/files/file_format_error.h"
#include "core/render/activity_formats.h"
#include "core/render/svg_activity_plot.h"
#include "core/results/activity_results.h"
#include "core/runs/keyed_splits.h"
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
// A column of values held in memory, named: numbers (NaN missing) or texts (empty missing).
using ValueColumn = std::pair<std::string, std::variant<Numbers, std::vector<std::string>>>;

// The words of activities(), which takes column= and kind= for the command line's
// --activity-column and --activity-kind.
std::string ActivityArgumentWords(Setting setting, std::optional<std::string_view> value) {
  const std::string words = PythonSettingWords(setting, value);
  constexpr std::string_view kPrefix = "activity_";
  const bool shortened = setting == Setting::ActivityColumn || setting == Setting::ActivityKind;
  return shortened && words.starts_with(kPrefix) ? words.substr(kPrefix.size()) : words;
}

ActivitySettings SettingsAsked(std::vector<std::string> columns, const std::string& kind, long long maxClasses,
                               const std::optional<std::string>& tolerance) {
  ActivitySettings settings;
  settings.columns = std::move(columns);
  if (kind != "auto" && kind != "class")
    throw std::invalid_argument("kind is \"auto\" or \"class\", not \"" + kind + "\"");
  settings.kind = kind == "class" ? ActivityKind::Class : ActivityKind::Automatic;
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
SplitActivities Translated(const std::string& split, Work work) {
  try {
    return work();
  } catch (const FileFormatError& error) {
    throw py::value_error(error.File() + ": " + error.Message().Text(ActivityArgumentWords));
  } catch (const MissingActivityColumn& error) {
    throw py::value_error(split + ": " + error.what());
  }
}

// (JSON, text, SVG) of the split's activities, as identity-cli --activities writes them.
py::tuple Outputs(const SplitActivities& split, const ActivitySettings& settings, CompoundIdentity identity) {
  const std::vector<SplitActivities> splits{split};
  const std::optional<DuplicateTerms> terms =
      settings.duplicates
          ? std::optional(DuplicateTerms{std::string(CompoundIdentityName(identity)), settings.tolerance})
          : std::nullopt;
  return py::make_tuple(py::bytes(ActivityOutput(OutputFormat::Json, splits, terms)),
                        py::bytes(ActivityOutput(OutputFormat::Text, splits, terms)),
                        py::bytes(ActivityPlotSvg(splits)));
}

py::tuple ActivitiesOfFile(const std::string& split, const FileReading& reading, std::vector<std::string> columns,
                           const std::string& kind, long long maxClasses, const std::optional<std::string>& tolerance,
                           const std::string& identityName, std::int64_t maxAtomsGiven, const py::object& progress) {
  const auto maxAtoms = static_cast<std::size_t>(CheckedCountArgument(Setting::MaxAtoms, maxAtomsGiven));
  const ActivitySettings settings = SettingsAsked(std::move(columns), kind, maxClasses, tolerance);
  const CompoundIdentity identity = IdentityNamed(identityName);
  WatchedRun watched;
  ReadNotes notes;
  const SplitActivities found = Translated(split, [&] {
    return RunInterruptibly(
        [&](WatchedRun& run) {
          return WithSplitForms(reading, notes, [&](const SplitForms& forms) {
            auto table = forms.OpenTable(split);
            if (!table)
              throw std::invalid_argument(split +
                                          ": activities reads a table's columns (.csv, .tsv); for a split in "
                                          "another form give each record's value in values=");
            std::optional<std::vector<std::string>> keys;
            if (settings.duplicates)
              keys = KeyedCompounds(KeyedSplits(forms, {identity, maxAtoms}, run.Control(nullptr)), split);
            return ReadSplitActivities(table->Table(), split, settings, keys ? &*keys : nullptr);
          });
        },
        watched, progress);
  });
  // The column a table's compounds came from is news only when they are grouped.
  if (settings.duplicates) WarnOf(notes);
  return Outputs(found, settings, identity);
}

// A number as the reader takes a field: the shortest text that reads back as it, empty for NaN.
std::string_view NumberField(double value, std::array<char, 32>& text) {
  if (std::isnan(value)) return {};
  return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

py::tuple ActivitiesOfValues(const std::string& name, const MarkerArray& markers,
                             const std::vector<ValueColumn>& values,
                             const std::optional<std::vector<std::string>>& compounds, const std::string& kind,
                             long long maxClasses, const std::optional<std::string>& tolerance,
                             const std::string& identityName, std::int64_t maxAtomsGiven, const py::object& progress) {
  const auto maxAtoms = static_cast<std::size_t>(CheckedCountArgument(Setting::MaxAtoms, maxAtomsGiven));
  std::vector<std::string> columns;
  for (const auto& [column, field] : values) columns.push_back(column);
  const ActivitySettings settings = SettingsAsked(std::move(columns), kind, maxClasses, tolerance);
  const CompoundIdentity identity = IdentityNamed(identityName);
  const auto count = static_cast<std::size_t>(markers.size());
  if (settings.duplicates && (!compounds || compounds->size() != count))
    throw std::invalid_argument("duplicates are looked for by compound: give compounds=, one per record");
  // The arrays are read where they are: the caller holds them while the GIL is released.
  using Fields = std::variant<std::span<const double>, const std::vector<std::string>*>;
  std::vector<Fields> fields;
  for (const auto& [column, given] : values) {
    const std::size_t size =
        given.index() == 0 ? static_cast<std::size_t>(std::get<0>(given).size()) : std::get<1>(given).size();
    if (size != count)
      throw std::invalid_argument(column + " holds " + std::to_string(size) + " values for the split's " +
                                  std::to_string(count) + " records");
    if (given.index() == 0) {
      fields.emplace_back(std::span<const double>(std::get<0>(given).data(), size));
    } else {
      fields.emplace_back(&std::get<1>(given));
    }
  }
  const std::span<const unsigned char> sets(markers.data(), count);
  const HeldSplit records{name, std::vector<unsigned char>(sets.begin(), sets.end()),
                          compounds.value_or(std::vector<std::string>{})};
  WatchedRun watched;
  const SplitActivities found = Translated(name, [&] {
    return RunInterruptibly(
        [&](WatchedRun& run) {
          const std::vector<std::string> keys =
              settings.duplicates ? KeyedCompounds(KeyedSplits(HeldSplitOpener({&records}), {identity, maxAtoms},
                                                               run.Control(nullptr)),
                                                   name)
                                  : std::vector<std::string>{};
          SplitActivities split{name, count, {}};
          SplitActivityReader reader(settings, settings.duplicates);
          std::array<char, 32> text{};
          for (std::size_t c = 0; c < fields.size(); ++c) {
            for (std::size_t record = 0; record < count; ++record) {
              const bool number = fields[c].index() == 0;
              const double value = number ? std::get<0>(fields[c])[record] : 0;
              const std::string_view field =
                  number ? NumberField(value, text) : std::string_view((*std::get<1>(fields[c]))[record]);
              try {
                // Read as text, an infinity would make the column one of classes or a mix.
                if (std::isinf(value))
                  throw ActivityColumnError("an infinite number; give a finite one, or NaN for a missing value");
                reader.Add(c, record + 1, CategoryOfMarker(sets[record]), field,
                           settings.duplicates ? &keys[record] : nullptr);
              } catch (const ActivityColumnError& error) {
                throw FileFormatError(name, WordedMessage(settings.columns[c] + "[" + std::to_string(record) + "]: ")
                                                << error.Message());
              }
            }
            try {
              split.columns.push_back(reader.FinishColumn(c));
            } catch (const ActivityColumnError& error) {
              throw FileFormatError(name, WordedMessage(settings.columns[c] + ": ") << error.Message());
            }
          }
          return split;
        },
        watched, progress);
  });
  return Outputs(found, settings, identity);
}

}  // namespace

void DefineActivityFunctions(py::module_& module) {
  module.attr("DEFAULT_MAX_CLASSES") = ActivitySettings{}.maxClasses;
  module.def("activities_file", &ActivitiesOfFile, py::arg("split"), py::arg("reading"), py::arg("columns"),
             py::arg("kind"), py::arg("max_classes"), py::arg("tolerance"), py::arg("identity"), py::arg("max_atoms"),
             py::arg("progress"));
  module.def("activities_values", &ActivitiesOfValues, py::arg("name"), py::arg("markers"), py::arg("values"),
             py::arg("compounds"), py::arg("kind"), py::arg("max_classes"), py::arg("tolerance"), py::arg("identity"),
             py::arg("max_atoms"), py::arg("progress"));
}

}  // namespace identity::python
