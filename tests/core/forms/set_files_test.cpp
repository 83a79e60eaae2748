/*
 * Gives FindSetFiles a list of file names, without any files behind them, and checks which one is
 * read for each set, which are passed over and which folders are refused. FolderReading flattens
 * the result or the error into one line of text, so each case is a single string comparison. The
 * cases fix the rules by which endings are cut from a name and by which one file wins over another
 * of the same set.
 */
#include "core/forms/set_files.h"

#include <gtest/gtest.h>

#include "core/files/file_format_error.h"

namespace identity {
namespace {

// What FindSetFiles makes of a folder: "read: NAME=MARKER ...; passed over: NAME ...", or the error
// with the file it names.
std::string FolderReading(const std::vector<std::string>& entries,
                          const LabelMapping& labels = LabelMapping::Default()) {
  try {
    // The last argument only supplies wording: it returns in the message "the folder holds no
    // index file named train, val or test".
    const SetFiles found = FindSetFiles("f", entries, labels, "index file");
    std::string text = "read:";
    // The marker and the list's name follow each other directly, so "=+train" is marker '+' and
    // list "train". The path includes the folder, while the names passed over below do not.
    for (const SetFile& file : found.read)
      text += " " + file.path + "=" + std::string(1, char(file.marker)) + file.list;
    text += "; passed over:";
    for (const std::string& name : found.passedOver) text += " " + name;
    return text;
  } catch (const FileFormatError& error) {
    // The file tells what the error is about: "f" when the folder as a whole is wrong, as with two
    // files for one set, and "f/train.pkl" when one file is.
    return "error: " + error.File() + ": " + error.what();
  }
}

// The entries may be in any order, since the expected text is in name order for both the files
// read and those passed over.
struct FolderCase {
  std::string name;
  std::vector<std::string> entries;
  std::string reading;
};

class SetFilesTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SetFilesTest, ReadsOneFilePerSetAndListsTheOthers) {
  EXPECT_EQ(FolderReading(GetParam().entries), GetParam().reading);
}

// The endings are cut first and the rest must be a set's label, so Train_Data.csv.gz is list
// "Train" and test_a.csv is passed over. Where a set has both a _smiles and a _full file, the
// _smiles file is read; the _full files are read when they stand alone. A file in an unreadable
// form is passed over beside a readable one of its set, but is an error when it is the only one.
// Two readable files of equal standing, such as train.csv and train_set.csv, are refused and not
// chosen between. Hidden files do not even appear among those passed over.
INSTANTIATE_TEST_SUITE_P(
    Folders, SetFilesTest,
    ::testing::Values(
        FolderCase{
            "TrainingFolderAfterTraining",
            {"train_smiles.csv", "train_full.csv", "val_smiles.csv", "val_full.csv", "test_smiles.csv", "test_full.csv",
             "test_scores.json", "test_preds.csv", "args.json", "split_indices.pckl", "model_0"},
            "read: f/test_smiles.csv=*test f/train_smiles.csv=+train f/val_smiles.csv=#val; passed over: "
            "args.json model_0 split_indices.pckl test_full.csv test_preds.csv test_scores.json "
            "train_full.csv val_full.csv"},
        FolderCase{"SetEndings",
                   {"train_set.csv", "valid_set.csv", "test_set.csv"},
                   "read: f/test_set.csv=*test f/train_set.csv=+train f/valid_set.csv=#valid; passed over:"},
        FolderCase{"AnEndingBeforeASpaceIsCutWhereItStands",
                   {"train_set .csv", "test.csv"},
                   "read: f/test.csv=*test f/train_set .csv=+train; passed over:"},
        FolderCase{"DataEndingsAndGzip",
                   {"Train_Data.csv.gz", "test_data.tsv"},
                   "read: f/Train_Data.csv.gz=+Train f/test_data.tsv=*test; passed over:"},
        FolderCase{"FullFilesWithoutSmilesFiles",
                   {"train_full.csv", "test_full.csv"},
                   "read: f/test_full.csv=*test f/train_full.csv=+train; passed over:"},
        FolderCase{"IndexFilesOfNumPy",
                   {"train_idx.npy", "test_indices.npy", "valid.txt"},
                   "read: f/test_indices.npy=*test f/train_idx.npy=+train f/valid.txt=#valid; passed over:"},
        FolderCase{
            "TrainVal", {"train_val.csv", "test"}, "read: f/test=*test f/train_val.csv=+train_val; passed over:"},
        FolderCase{"NamesThatOnlyBeginAsASetAreNoSet",
                   {"train.csv", "test.csv", "test_a.csv", "training_log.txt"},
                   "read: f/test.csv=*test f/train.csv=+train; passed over: test_a.csv training_log.txt"},
        FolderCase{"AFileInAnotherFormBesideTheSetsFile",
                   {"train.csv", "train.pkl", "test.csv", "test.parquet"},
                   "read: f/test.csv=*test f/train.csv=+train; passed over: test.parquet train.pkl"},
        FolderCase{"HiddenFilesAreNotLookedAt", {".DS_Store", "train"}, "read: f/train=+train; passed over:"},
        FolderCase{"TwoFilesOfOneSet",
                   {"train.csv", "train_set.csv", "test.csv"},
                   "error: f: train.csv and train_set.csv both name the training set, and a split's folder holds "
                   "one file per set: move one out of the folder"},
        FolderCase{"ThreeFilesOfOneSet",
                   {"val.csv", "valid.csv", "validation.csv", "train.csv"},
                   "error: f: val.csv, valid.csv and validation.csv all name the calibration set, and a split's "
                   "folder holds one file per set: move all but one out of the folder"},
        FolderCase{"TwoSmilesFilesOfOneSet",
                   {"train_smiles.csv", "train_val_smiles.csv"},
                   "error: f: train_smiles.csv and train_val_smiles.csv both name the training set, and a split's "
                   "folder holds one file per set: move one out of the folder"},
        FolderCase{"APickleAlone",
                   {"train.pkl", "test.txt"},
                   "error: f/train.pkl: a pickle is never read, as loading one runs whatever code it holds: save "
                   "each set's row numbers as a NumPy array of integers (numpy.save) or as text (numpy.savetxt with "
                   "fmt=\"%d\"), or the split as JSON index lists"},
        FolderCase{"AnotherFormAlone",
                   {"train.csv", "test.parquet"},
                   "error: f/test.parquet: the file of the validation set is in a form that is not read: a split's "
                   "folder holds CSV, TSV or text files, plain or gzip, or NumPy .npy files"},
        FolderCase{"NoSetFile",
                   {"README.md", "smiles.csv"},
                   "error: f: the folder holds no index file named train, val or test"}),
    [](const auto& info) { return info.param.name; });

TEST(SetFilesTest, GivenLabelsNameTheSets) {
  // The right side here names a set, not a label: "validation" gives '*', although the default
  // mapping reads the label "Validation" as '#'. The given labels also replace the defaults for
  // file names, so train_val.csv, a training file in the table above, is passed over.
  const auto labels = LabelMapping::Parse("fold1=training,fold2=validation");
  EXPECT_EQ(FolderReading({"fold1_smiles.csv", "fold2.csv", "train_val.csv"}, *labels),
            "read: f/fold1_smiles.csv=+fold1 f/fold2.csv=*fold2; passed over: train_val.csv");
}

}  // namespace
}  // namespace identity
