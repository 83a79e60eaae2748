/*
 * Decides from names alone which file of a folder gives each set, without opening one.
 * FindSetFiles cuts each name down to its list name, has the mapping turn that into a marker, and
 * groups the files by marker into readable and unread ones. ChosenFile then settles on one file
 * for each marker or throws. Files that name no set or lose to another end up in passedOver, so
 * the caller can tell what was left out; hidden files are not mentioned at all.
 */
#include "core/forms/set_files.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/files/file_format_error.h"

namespace identity {

namespace {

// At most one ending is cut from a name: "train_full_smiles" becomes "train_full", not "train".
constexpr std::array<std::string_view, 6> kEndings{"_smiles", "_full", "_set", "_data", "_idx", "_indices"};
constexpr std::string_view kSmilesEnding = "_smiles";

// A file named "_smiles" alone does not count, as nothing would be left to name a set.
bool HasSmilesEnding(std::string_view fileName) {
  const std::string stem = NormalLabel(fileName.substr(0, fileName.find('.')));
  return stem.size() > kSmilesEnding.size() && stem.ends_with(kSmilesEnding);
}

// Joins names as a sentence does: "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

// The files that name one set.
struct Claims {
  std::vector<SetFile> readable;
  std::vector<SetFile> unread;  // pickles and other forms
};

// The one file read for a set; the others go to `passedOver`.
SetFile ChosenFile(const std::string& folder, unsigned char marker, const Claims& claims,
                   std::vector<std::string>& passedOver) {
  const auto nameOf = [](const SetFile& file) { return std::string(file.Name()); };
  if (claims.readable.empty()) {
    // A pickle is reported ahead of other unread forms, because its message says how to save the
    // rows instead. Each group was made for a file, so with no readable file there is an unread
    // one, and front() below has something to give.
    const auto pickle = std::ranges::find(claims.unread, SetFileForm::Pickle, &SetFile::form);
    if (pickle != claims.unread.end()) throw FileFormatError(pickle->path, std::string(kPickleRefused));
    throw FileFormatError(claims.unread.front().path,
                          "the file of " + TheSetOf(marker) +
                              " is in a form that is not read: a split's folder holds CSV, TSV or text files, plain "
                              "or gzip, or NumPy .npy files");
  }
  std::vector<SetFile> chosen = claims.readable;
  if (chosen.size() > 1) {
    std::vector<SetFile> smiles;
    std::ranges::copy_if(chosen, std::back_inserter(smiles),
                         [&](const SetFile& file) { return HasSmilesEnding(nameOf(file)); });
    // Of several readable files, one alone ending in "_smiles" wins, as train_smiles.csv does over
    // train.csv. With none or two of them the choice would be a guess, so the folder is refused.
    if (smiles.size() != 1) {
      std::vector<std::string> names;
      std::ranges::transform(chosen, std::back_inserter(names), nameOf);
      throw FileFormatError(folder, Listed(names) + (names.size() == 2 ? " both" : " all") + " name " +
                                        TheSetOf(marker) + ", and a split's folder holds one file per set: move " +
                                        (names.size() == 2 ? "one" : "all but one") + " out of the folder");
    }
    chosen = smiles;
  }
  // Unread files are listed as passed over too: train.pkl beside train.npy stops nothing but is
  // reported.
  for (const std::vector<SetFile>* files : {&claims.readable, &claims.unread})
    for (const SetFile& file : *files)
      if (file.path != chosen.front().path) passedOver.push_back(nameOf(file));
  return chosen.front();
}

}  // namespace

const std::string_view kPickleRefused =
    "a pickle is never read, as loading one runs whatever code it holds: save each set's row numbers as a NumPy "
    "array of integers (numpy.save) or as text (numpy.savetxt with fmt=\"%d\"), or the split as JSON index lists";

SetFileForm FormOfSetFile(std::string_view fileName) {
  std::string name = NormalLabel(fileName);
  if (name.ends_with(".gz")) {
    name.resize(name.size() - 3);
    // Gzip is accepted around text only, so "train.npy.gz" counts as unread although "train.npy"
    // is readable.
    if (name.ends_with(".npy")) return SetFileForm::Other;
  }
  const auto dot = name.rfind('.');
  // A name without an extension is taken as text, and so is one whose only dot comes first.
  if (dot == std::string::npos || dot == 0) return SetFileForm::Text;
  const std::string_view extension = std::string_view(name).substr(dot + 1);
  if (extension == "csv" || extension == "tsv" || extension == "txt") return SetFileForm::Text;
  if (extension == "npy") return SetFileForm::Npy;
  if (extension == "pkl" || extension == "pickle" || extension == "pckl") return SetFileForm::Pickle;
  return SetFileForm::Other;
}

std::string SetFileList(std::string_view fileName) {
  // Cut at the first dot, so "train.csv.gz" gives "train".
  const std::string_view stem = fileName.substr(0, fileName.find('.'));
  // The ending is looked for in the label as it is matched, without surrounding spaces, and cut there.
  std::string_view label = WithoutSurroundingSpaces(stem);
  const std::string normal = NormalLabel(label);
  for (const std::string_view ending : kEndings)
    if (normal.size() > ending.size() && normal.ends_with(ending)) {
      // Lower case keeps the length, so an ending found in the normal form is cut from the label
      // as written: "Train_Idx.npy" gives "Train".
      label.remove_suffix(ending.size());
      return std::string(label);
    }
  return std::string(stem);
}

SetFiles FindSetFiles(const std::string& folder, const std::vector<std::string>& entries, const LabelMapping& labels,
                      std::string_view what) {
  std::vector<std::string> names = entries;
  // The order of the entries given has no effect on the result or on the names in messages.
  std::ranges::sort(names);
  const std::string prefix = folder.ends_with('/') ? folder : folder + '/';
  // Grouped by marker and not by name, since different names can mean one set: val.csv and dev.csv
  // both claim '#' by default.
  std::map<unsigned char, Claims> claims;
  SetFiles found;
  for (const std::string& name : names) {
    if (name.starts_with('.')) continue;  // hidden files
    std::string list = SetFileList(name);
    const auto marker = labels.MarkerOfSetFile(list);
    if (!marker) {
      found.passedOver.push_back(name);
      continue;
    }
    const SetFileForm form = FormOfSetFile(name);
    SetFile file{prefix + name, std::move(list), *marker, form};
    auto& to =
        form == SetFileForm::Text || form == SetFileForm::Npy ? claims[*marker].readable : claims[*marker].unread;
    to.push_back(std::move(file));
  }
  for (const auto& [marker, claim] : claims) found.read.push_back(ChosenFile(folder, marker, claim, found.passedOver));
  if (found.read.empty())
    throw FileFormatError(folder, "the folder holds no " + std::string(what) + " named train, val or test");
  // The map gives the files by marker byte, '#' before '*' before '+'; callers get them by path.
  std::ranges::sort(found.read, {}, &SetFile::path);
  // Sorted once more, as the files ChosenFile left out were added after those that name no set.
  std::ranges::sort(found.passedOver);
  return found;
}

}  // namespace identity
