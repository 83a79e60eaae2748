#pragma once

#include <cstdint>
#include <string>

#include "core/compare/compound_pairing.h"
#include "core/read/split_record_reader.h"
#include "core/render/output_format.h"
#include "core/results/compound_check.h"

namespace identity {

// --differences: what comes before the lines (a CSV header), and the line of one position whose
// set markers differ: text (tab-separated, keys quoted and escaped), CSV, or a JSON object per line.
// A key that ran into the end of the text is shown as the bytes read and how many bytes 26 fill
// it up: "#2\n" + 998 x \x1A in text, the count in fields of its own in CSV and JSON.
std::string DifferencesHeader(OutputFormat format);
void AppendDifferenceLine(std::string& text, OutputFormat format, std::uint64_t position, const SplitRecord& first,
                          const SplitRecord& second);

// --differences --match=compound: the CSV header, and the line of a compound both splits hold in
// other sets, or of one that only one split holds (nullptr for the other; its fields stay empty,
// null in JSON): both record numbers, markers and keys as above, then both compounds as read.
std::string CompoundDifferencesHeader(OutputFormat format);
std::string CompoundDifferenceLine(OutputFormat format, const ReadRecord* first, const ReadRecord* second);

// --check-compounds: the first mismatches out of how many, over how many records.
std::string CompoundCheckOutput(OutputFormat format, const CompoundCheck& check);

}  // namespace identity
