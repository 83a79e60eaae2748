#pragma once

#include <string>
#include <vector>

#include "cli/options/options.h"
#include "core/files/file_format_error.h"
#include "core/forms/read_notes.h"

namespace identity {

// The notes of a run worth saying, in the order the command line names their splits: the column
// of a table's compounds only where the call compares compounds. Each note's text comes with the
// option that changes what it says.
std::vector<ReadNote> NotesToSay(const ReadNotes& notes, const CliOptions& options);
std::string NoteText(const ReadNote& note);

// What is wrong with a split, naming the options that mend it.
std::string FormatErrorText(const FileFormatError& error);

}  // namespace identity
