#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files/byte_stream.h"
#include "core/forms/set_files.h"
#include "core/read/record_stream.h"

namespace identity {

// Whether a set file of a split's folder is a compound file rather than an index file, told by its
// first lines: an index file holds one row number per line (as ParseIndexFileRow reads it) after
// an optional one-word header, so a first line of several fields, or a one-word line followed by
// anything but a row number, makes a compound file. Nothing when the file tells neither: empty, or
// a header alone (a set without records in either form).
std::optional<bool> HoldsCompounds(ByteSource& setFile, const std::string& fileName, char delimiter);

// The records of a folder of per-set compound files (train_smiles.csv, test.csv, ...), file after
// file in the order given, each file opened as its records when the one before has ended. Such a
// split has no line order of its own: it is paired by compound.
class CompoundFolderRecords : public RecordStream {
 public:
  using FileOpener = std::function<std::unique_ptr<RecordStream>(const SetFile& file)>;

  CompoundFolderRecords(std::vector<SetFile> files, FileOpener open)
      : files_(std::move(files)), open_(std::move(open)) {}
  bool Next(SplitRecord& record) override;

 private:
  std::vector<SetFile> files_;
  FileOpener open_;
  std::size_t next_ = 0;
  std::unique_ptr<RecordStream> current_;
};

}  // namespace identity
