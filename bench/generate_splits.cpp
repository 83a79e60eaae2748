// Writes two splits of one made-up compound list, for timing comparisons on realistic input.
//
//   generate-splits RECORDS crlf|lf|csv|molecules SEED SPLIT1 SPLIT2
//
// Each line is a set marker, the record number, a space, a SMILES-like text of 6 to 14 bytes and
// the line end. With csv, each split is a table as splitting tools write it instead: a header,
// then per record an id, the SMILES, a measured value and the set label (train, val, test, or
// empty for no set), about 37 bytes a row with LF line ends. The markers of split 1 are about 70 % "+" and 10 % each of
// "-", "#" and "*"; split 2 keeps most of them and draws the rest anew. About one position in a thousand carries a byte
// that is no marker, in one split or in both. With molecules, the tables hold a distinct drug-like
// SMILES a row (drug_like_smiles.h, about 50 bytes), as two tools write one data set: split 2 lists
// the rows in another order, and writes 2 % of the molecules in another form (Kekulé). The same
// arguments always give the same bytes.

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/drug_like_smiles.h"

namespace {

// splitmix64: the same stream for a seed with every compiler and library, which <random>'s
// distributions do not promise.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // A value from 0 to n - 1.
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32); }

 private:
  std::uint64_t state_;
};

char DrawMarker(Random& random) {
  const std::uint32_t r = random.Below(100);
  return r < 70 ? '+' : r < 80 ? '-' : r < 90 ? '#' : '*';
}

// A byte that is no set marker, as a hand-edited or badly exported split may start a line with.
char DrawStrayByte(Random& random) {
  constexpr std::string_view kStrayBytes = "xC0?";
  return kStrayBytes[random.Below(static_cast<std::uint32_t>(kStrayBytes.size()))];
}

// Picking each record's text from a pool keeps the generator fast; 4096 texts of 6 to 14 bytes
// vary the line lengths enough for timing, and keep lines as short as in real lists of numbered
// compounds (about 20 bytes), where the work per record weighs most.
std::vector<std::string> MakeSmilesPool(Random& random) {
  constexpr std::array<std::string_view, 20> kTokens = {"C",   "C",  "C",   "c1ccccc1", "N",    "O",       "(=O)",
                                                        "(C)", "Cl", "F",   "Br",       "[nH]", "S",       "C#N",
                                                        "=C",  "O1", "CC1", "[C@@H]",   "[O-]", "[N+](=O)"};
  std::vector<std::string> pool(4096);
  for (std::string& text : pool) {
    const std::size_t length = 6 + random.Below(9);
    while (text.size() < length) text += kTokens[random.Below(static_cast<std::uint32_t>(kTokens.size()))];
    text.resize(length);
  }
  return pool;
}

// One output file behind a large buffer, so writing costs little beside making the records.
class SplitWriter {
 public:
  explicit SplitWriter(const char* path) : path_(path), file_(std::fopen(path, "wb")) {
    if (file_ == nullptr) Fail();
    buffer_.reserve(kBufferSize);
  }
  SplitWriter(const SplitWriter&) = delete;
  SplitWriter& operator=(const SplitWriter&) = delete;
  ~SplitWriter() {
    if (file_ != nullptr) std::fclose(file_);
  }

  void Append(std::string_view bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= kBufferSize - kLongestLine) Flush();
  }

  void Close() {
    Flush();
    const int result = std::fclose(file_);
    file_ = nullptr;
    if (result != 0) Fail();
  }

 private:
  static constexpr std::size_t kBufferSize = 1 << 20;
  static constexpr std::size_t kLongestLine = 128;

  void Flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) Fail();
    buffer_.clear();
  }

  [[noreturn]] void Fail() const {
    std::cerr << "generate-splits: " << path_ << ": " << std::strerror(errno) << '\n';
    std::exit(1);
  }

  const char* path_;
  std::FILE* file_;
  std::string buffer_;
};

template <typename Number>
bool ParseNumber(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

constexpr const char* kUsage =
    "Usage: generate-splits RECORDS crlf|lf|csv|molecules SEED SPLIT1 SPLIT2\n"
    "Writes two splits of RECORDS made-up compounds, with CR LF or LF line ends, or as CSV tables\n"
    "(with distinct drug-like molecules in two row orders: molecules).\n";

// The label a table gives the set of a marker; the invisible training set is training to the tools.
std::string_view LabelOf(char marker) {
  switch (marker) {
    case '+':
    case '-':
      return "train";
    case '#':
      return "val";
    case '*':
      return "test";
    default:
      return "";
  }
}

constexpr std::string_view kTableHeader = "id,smiles,value,split\n";

void AppendTableRow(SplitWriter& writer, std::uint64_t number, std::string_view smiles, std::uint32_t value,
                    char marker) {
  std::array<char, 24> digits;
  writer.Append("mol");
  writer.Append(
      {digits.data(), static_cast<std::size_t>(std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr -
                                               digits.data())});
  writer.Append(",");
  writer.Append(smiles);
  writer.Append(",0.");
  writer.Append(
      {digits.data(), static_cast<std::size_t>(std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr -
                                               digits.data())});
  writer.Append(",");
  writer.Append(LabelOf(marker));
  writer.Append("\n");
}

// The molecules style: split 1 in the order of the molecules, split 2 in a shuffled one.
void WriteMoleculeTables(std::uint64_t records, Random& random, SplitWriter& first, SplitWriter& second) {
  struct Row {
    std::uint32_t value;
    char marker1, marker2;
  };
  std::vector<Row> rows(records);
  first.Append(kTableHeader);
  for (std::uint64_t number = 1; number <= records; ++number) {
    Row& row = rows[number - 1];
    row.marker1 = DrawMarker(random);
    row.marker2 = random.Below(100) < 90 ? row.marker1 : DrawMarker(random);
    row.value = random.Below(1000000);
    AppendTableRow(first, number, DrugLikeSmiles(number, false), row.value, row.marker1);
  }
  std::vector<std::uint32_t> order(records);
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  for (std::size_t i = order.size(); i > 1; --i)  // Fisher-Yates
    std::swap(order[i - 1], order[random.Below(static_cast<std::uint32_t>(i))]);
  second.Append(kTableHeader);
  for (const std::uint32_t index : order) {
    const Row& row = rows[index];
    AppendTableRow(second, index + 1, DrugLikeSmiles(index + 1, random.Below(100) < 2), row.value, row.marker2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t records = 0;
  std::uint64_t seed = 0;
  const std::string_view style = argc == 6 ? argv[2] : "";
  if (argc != 6 || !ParseNumber(argv[1], records) ||
      (style != "crlf" && style != "lf" && style != "csv" && style != "molecules") || !ParseNumber(argv[3], seed)) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string_view lineEnd = style == "crlf" ? "\r\n" : "\n";
  const bool table = style == "csv";

  Random random(seed);
  const std::vector<std::string> pool = MakeSmilesPool(random);
  SplitWriter first(argv[4]);
  SplitWriter second(argv[5]);
  if (style == "molecules") {
    if (records >= kDrugLikeMolecules) {
      std::cerr << "generate-splits: at most " << kDrugLikeMolecules - 1 << " distinct molecules\n";
      return 2;
    }
    WriteMoleculeTables(records, random, first, second);
    first.Close();
    second.Close();
    return 0;
  }
  if (table) {
    first.Append(kTableHeader);
    second.Append(kTableHeader);
  }
  for (std::uint64_t number = 1; number <= records; ++number) {
    char marker1 = DrawMarker(random);
    char marker2 = random.Below(100) < 90 ? marker1 : DrawMarker(random);
    switch (random.Below(1000)) {
      case 0:
        marker1 = marker2 = DrawStrayByte(random);
        break;
      case 1:
        marker1 = DrawStrayByte(random);
        break;
      case 2:
        marker2 = DrawStrayByte(random);
        break;
      default:
        break;
    }
    std::array<char, 24> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    const std::string_view numberText(digits.data(), static_cast<std::size_t>(end - digits.data()));
    const std::string& smiles = pool[random.Below(static_cast<std::uint32_t>(pool.size()))];
    const std::uint32_t value = random.Below(1000000);
    // Both splits share everything after the marker: they split the same list.
    const auto writeRecord = [&](SplitWriter& writer, char marker) {
      if (table) {
        AppendTableRow(writer, number, smiles, value, marker);
        return;
      }
      writer.Append({&marker, 1});
      writer.Append(numberText);
      writer.Append(" ");
      writer.Append(smiles);
      writer.Append(lineEnd);
    };
    writeRecord(first, marker1);
    writeRecord(second, marker2);
  }
  first.Close();
  second.Close();
  return 0;
}
