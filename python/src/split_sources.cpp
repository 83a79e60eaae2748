#include "python/src/split_sources.h"

#include <stdexcept>
#include <type_traits>

#include "core/files/file_format_error.h"
#include "core/forms/index_split.h"
#include "python/src/setting_arguments.h"

namespace identity::python {

SplitReadSettings ReadSettings(const FileReading& reading) {
  SplitReadSettings settings;
  settings.labelColumn = reading.labelColumn;
  settings.compoundColumn = reading.compoundColumn;
  if (reading.records) settings.records = static_cast<std::uint64_t>(*reading.records);
  if (const auto& labels = reading.labels) {
    auto mapping = LabelMapping::Parse(*labels);
    if (!mapping)
      throw std::invalid_argument("labels: \"" + *labels + "\" is no list of LABEL=SET, SET one of " +
                                  SetNamesOfLabelsText());
    settings.labels = std::move(*mapping);
  }
  return settings;
}

std::vector<unsigned char> MarkersOfLabels(const std::vector<std::string>& labels, const LabelMapping& mapping) {
  std::vector<unsigned char> markers;
  markers.reserve(labels.size());
  for (const std::string& label : labels) {
    const auto marker = mapping.MarkerOf(label);
    if (!marker) throw std::invalid_argument(UnknownLabelMessage(label).Text(PythonSettingWords));
    markers.push_back(*marker);
  }
  return markers;
}

StoredMarkers MarkersOfIndexLists(std::uint64_t records, const std::vector<IndexList>& lists) {
  IndexSplit split("from_indices", records);
  try {
    for (const IndexList& list : lists) {
      split.StartList(list.name, list.marker);
      std::visit(
          [&split](auto rows) {
            for (const auto row : rows) {
              if constexpr (std::is_unsigned_v<decltype(row)>) {
                split.AddUnsigned(row);
              } else {
                split.Add(row);
              }
            }
          },
          list.rows);
    }
    split.Finish();
  } catch (const FileFormatError& error) {
    throw std::invalid_argument(error.File() + ": " + error.Message().Text(FromIndicesWords));
  }
  IndexSplitMarkers markers(std::move(split));
  StoredMarkers stored;
  for (auto piece = markers.NextMarkers(); !piece.empty(); piece = markers.NextMarkers()) stored.Append(piece);
  return stored;
}

}  // namespace identity::python
