#include "split_reader.h"

#include "in_out_error.h"
#include "split_key_reader.h"

namespace identity {

std::int32_t ReadSplit(ByteSource& source, SplitList& list) {
  InputTextFile text(source);
  SplitKeyReader keys(text);
  std::int32_t count = 0;
  while (keys.HasNext()) list.Store(++count, keys.NextKey());
  return count;
}

void LoadSplit(int splitNumber, SplitList& list, ComparisonState& state, const TaskFields& fields,
               const FileAccess& files) {
  const std::string name = splitNumber == 1 ? fields.Edit1Text() : fields.Edit2Text();
  // An empty name means standard input, which a desktop program does not have.
  if (name.empty()) throw EInOutError(io_code::kNoStandardInput);
  const auto source = files.OpenForReading(name);
  state.SplitLength = ReadSplit(*source, list);
}

}  // namespace identity
