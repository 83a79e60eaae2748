#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/forms/label_mapping.h"

namespace identity {

// What a file of a split's folder holds, told by its last extension (after a .gz one for text).
enum class SetFileForm {
  Text,    // no extension, .csv, .tsv or .txt, each plain or .gz: a table or one row number a line
  Npy,     // .npy: a NumPy array
  Pickle,  // .pkl, .pickle or .pckl: never read, as loading one runs whatever it holds
  Other,
};

SetFileForm FormOfSetFile(std::string_view fileName);

// A file of a split that is a folder of one file per set.
struct SetFile {
  std::string path;  // the folder's path and the file's name
  std::string list;  // the set's name: the file's name before its first dot, without a known ending
  unsigned char marker;
  SetFileForm form;

  // The file's name without the folder's path.
  std::string_view Name() const { return std::string_view(path).substr(path.rfind('/') + 1); }
};

// The set's name of a file in a split's folder: the name before its first dot, without one of the
// endings _smiles, _full, _set, _data, _idx and _indices, so that train.csv.gz, train_smiles.csv
// and train_set.csv are all "train".
std::string SetFileList(std::string_view fileName);

// The files of a split's folder: those read, one per set, in name order (the same on every file
// system), and the names of the others, in name order too.
struct SetFiles {
  std::vector<SetFile> read;
  std::vector<std::string> passedOver;
};

// Finds the file of each set in a split's folder. A file's set is its set's name as a label of the
// mapping (the default mapping adds train_val, the training set); a file whose name names no set,
// or that is in a form that is not read while another file holds its set, is passed over; hidden
// files are not looked at. A set that two files name is read from the one with the _smiles ending
// when there is one, and is an error that names them all otherwise. What raises FileFormatError:
// that, a set whose only file is a pickle or in a form that is not read (naming the file), and a
// folder without a set's file ("the folder holds no WHAT named train, val or test").
SetFiles FindSetFiles(const std::string& folder, const std::vector<std::string>& entries, const LabelMapping& labels,
                      std::string_view what);

// Why a pickle is not read, and what to save instead.
extern const std::string_view kPickleRefused;

}  // namespace identity
