#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/words/name_table.h"
#include "core/words/worded_message.h"

namespace identity {

// The marker given to a record that is in no set: a byte that is no set marker.
inline constexpr unsigned char kNoSetMarker = '.';

// What SET may be in a "LABEL=SET,..." list: a set's marker, a set's name, or none, each with the
// marker it stands for.
inline constexpr NameTable<unsigned char, 9> kSetNamesOfLabels{{
    {"+", '+'},
    {"-", '-'},
    {"#", '#'},
    {"*", '*'},
    {"training", '+'},
    {"invisible", '-'},
    {"calibration", '#'},
    {"validation", '*'},
    {"none", kNoSetMarker},
}};

// Those names as messages list them: "+ - # * training ... none".
std::string SetNamesOfLabelsText();

// Which set a set label (a table's label, an index list's name) stands for, as a set marker.
// Labels are compared ignoring ASCII case and surrounding spaces; an empty label is in no set.
class LabelMapping {
 public:
  // train, training: training; val, valid, validation, calibration, calib, dev: calibration (the
  // set tuned on); test, testing, holdout, external: validation (the set held out).
  static LabelMapping Default();
  // "LABEL=SET,...", SET being a marker (+ - # *) or training, invisible, calibration, validation
  // or none. Nothing when the text is no such list.
  static std::optional<LabelMapping> Parse(std::string_view text);

  // The marker of a label; nothing when the mapping does not know it.
  std::optional<unsigned char> MarkerOf(std::string_view label) const;
  // The marker of the set a file of a split's folder is named for: as a label, and with the default
  // mapping train_val is the training set.
  std::optional<unsigned char> MarkerOfSetFile(std::string_view name) const;
  // The marker of an index list's name: as a set file's name, and with the default mapping a name
  // that starts with "test", or any name where the list is a named test list, is the validation set.
  std::optional<unsigned char> MarkerOfList(std::string_view name, bool namedTestList) const;

 private:
  std::map<std::string, unsigned char, std::less<>> markers_;
  bool isDefault_ = false;
};

// How messages name the set of a marker: "the training set", ..., or "no set".
std::string TheSetOf(unsigned char marker);

std::string_view WithoutSurroundingSpaces(std::string_view text);

// What a label that no set is mapped to is told: "unknown set label "fold3"; map it with --labels".
WordedMessage UnknownLabelMessage(std::string_view label);
// A label without its surrounding spaces, in lower case.
std::string NormalLabel(std::string_view label);

}  // namespace identity
