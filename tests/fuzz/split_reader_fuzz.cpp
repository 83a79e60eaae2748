// The block reader and the record reader with every kernel set against the byte-by-byte
// reference, for any text at any read size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/read/split_marker_reader.h"
#include "core/read/split_record_reader.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/fakes.h"
#include "tests/support/reference_split_reader.h"

namespace identity::fuzz {
namespace {

constexpr std::size_t kMaxKeyLength = 1001;

// `sourceChunk` bounds what the source gives at once, `readSize` what the reader asks for.
struct ReadSizes {
  std::size_t sourceChunk;
  std::size_t readSize;
};

std::string MarkersOf(const std::string& text, ReadSizes sizes, const scan::KernelSet& kernels) {
  test::StringSource source(text, sizes.sourceChunk);
  SplitMarkerReader reader(source, kernels, sizes.readSize);
  std::string markers;
  for (auto piece = reader.NextMarkers(); !piece.empty(); piece = reader.NextMarkers())
    markers.append(piece.begin(), piece.end());
  Require(reader.NextMarkers().empty(), "the block reader stays at its end", NameOf(kernels.instructions));
  return markers;
}

std::vector<test::ReferenceRecord> RecordsOf(const std::string& text, ReadSizes sizes, const scan::KernelSet& kernels) {
  test::StringSource source(text, sizes.sourceChunk);
  SplitRecordReader reader(source, kernels, sizes.readSize);
  std::vector<test::ReferenceRecord> records;
  for (SplitRecord record; reader.Next(record);) records.push_back({std::string(record.key), std::string(record.rest)});
  return records;
}

}  // namespace
}  // namespace identity::fuzz

// Bytes 0 and 1 choose how much the source gives at once (1 to 65536 bytes), byte 2 how much the
// readers ask for (1 to 4336 bytes; the block reader asks for 64 at least); the rest is the text.
// Reads smaller than the programs' own put the end of the buffer everywhere in short texts, and
// keep the fuzzing fast: large buffers are slow to allocate under AddressSanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace identity;
  using fuzz::Require;
  constexpr std::size_t kSizeBytes = 3;
  if (size < kSizeBytes) return -1;
  const fuzz::ReadSizes sizes{1 + (data[0] | std::size_t{data[1]} << 8), 1 + data[2] * std::size_t{17}};
  const std::string text(reinterpret_cast<const char*>(data) + kSizeBytes, size - kSizeBytes);

  const std::vector<std::string> keys = test::ReferenceKeys(text);
  Require(!keys.empty(), "every text holds at least one record");
  std::string markers;
  for (const std::string& key : keys) {
    Require(!key.empty() && key.size() <= fuzz::kMaxKeyLength, "every key holds 1 to 1001 bytes");
    const std::size_t space = key.find(' ');
    Require(space == key.size() - 1 || (space == std::string::npos && key.size() == fuzz::kMaxKeyLength),
            "a key ends at its first space or at its 1001st byte");
    markers += key.front();
  }
  const std::vector<test::ReferenceRecord> records = test::ReferenceRecords(text);
  for (const scan::KernelSet* kernels : scan::SupportedKernelSets()) {
    Require(fuzz::MarkersOf(text, sizes, *kernels) == markers, "the block reader gives the reference's markers",
            NameOf(kernels->instructions));
    Require(fuzz::RecordsOf(text, sizes, *kernels) == records, "the record reader gives the reference's records",
            NameOf(kernels->instructions));
  }
  return 0;
}
