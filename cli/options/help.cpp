/*
 * Builds the texts that --help and --version print. The help is part literal, part generated:
 * CliHelp asks Entries for one section of the settings table at a time, and Entry lays out each
 * row of that section in two columns. A setting added to the table under one of those sections
 * therefore appears in the help with no change here, while the usage lines, exit codes and
 * examples are literals to be kept in step by hand.
 */
#include "cli/options/help.h"

#include "core/settings/setting_table.h"

namespace identity {

namespace {

// The lines of --help before its runs.
constexpr std::string_view kIntroduction =
    "Usage: identity-cli [OPTION]... SPLIT1 SPLIT2\n"
    "  or:  identity-cli --pairwise [OPTION]... SPLIT1 SPLIT2 [SPLIT]...\n"
    "  or:  identity-cli --pairwise [OPTION]... NAME.json\n"
    "  or:  identity-cli --leakage [OPTION]... SPLIT...\n"
    "  or:  identity-cli --similarity [OPTION]... SPLIT...\n"
    "  or:  identity-cli --activities --activity-column=NAME [OPTION]... SPLIT...\n"
    "  or:  identity-cli SPLIT1 SPLIT2 RESULTS\n"
    "Compare two splits of one compound list, position by position.\n"
    "\n"
    "A split file has one compound per line; the first byte of a line is its set\n"
    "marker: + training set, - invisible training set, # calibration set,\n"
    "* validation set; any other byte belongs to no set. Without a mode, the\n"
    "28-line identity report is written. The last form writes that report to the\n"
    "file RESULTS and prints where it is, as the Identity window does; like the\n"
    "window, it reads marker files only, and refuses a split of another form.\n"
    "\n"
    "A split is read record by record: a record is a line up to and including its\n"
    "first space (its key, at most 1001 bytes), and the rest of the line is skipped.\n"
    "An empty file is one record. Byte 26 ends the text. Identity's\n"
    "docs/development.md, under \"How a split is read\", gives the full rules.\n"
    "\n"
    "Modes (at most one):\n";

// The forms of split that are read by their names, before the options of reading them.
constexpr std::string_view kSplitForms =
    "Splits in other forms, read by their names, or by their first bytes where the\n"
    "name says nothing (gzip data inflated whatever the name; JSON; a table whose\n"
    "header names a set-label column; else a marker file, refused when most of its\n"
    "records are in no set or its first runs over lines: --split-format=markers\n"
    "reads it all the same):\n"
    "  NAME.csv, NAME.tsv (also .csv.gz, .tsv.gz)\n"
    "                             a table with a set-label column, one record per\n"
    "                             data row\n"
    "  NAME.json, NAME.json:K     JSON index lists (0-based rows per set); K picks\n"
    "                             the K-th split of the file, from 1; with\n"
    "                             --pairwise, NAME.json is all its splits\n"
    "  NAME.json:LIST             the list LIST alone among the lists of its set\n"
    "  FOLDER                     one file per set, named train, val(id) or test\n"
    "                             (train_val is training; extensions and an ending\n"
    "                             _smiles, _full, _set, _data, _idx or _indices\n"
    "                             aside; a _smiles file before another of its set;\n"
    "                             the files passed over are listed): index files of\n"
    "                             one row number a line, or NumPy .npy arrays, or,\n"
    "                             when the first file with rows holds anything\n"
    "                             else, compound files (a header, then a compound\n"
    "                             a row, read only by compound)\n";

// The lines after the options.
constexpr std::string_view kClosing =
    "\n"
    "A SPLIT of - is read from standard input (one split at most), its form told\n"
    "by its first bytes unless --split-format says it.\n"
    "\n"
    "Exit status:\n"
    " 0  success\n"
    " 1  a file could not be read or written, or is no split of its form;\n"
    "    --match=compound found no compound of split 1 in split 2; --activities\n"
    "    found a column it cannot read as asked\n"
    " 2  wrong call\n"
    " 3  the splits hold different numbers of records\n"
    " 4  --check-compounds found records whose compounds differ; --match=compound\n"
    "    found a compound twice in one split (without --repeats); --leakage found a\n"
    "    compound in two sets; --similarity found a held-out compound at\n"
    "    --max-similarity or above; --fail-on-conflict found a compound whose\n"
    "    values disagree across sets\n"
    "\n"
    "Examples:\n"
    "  identity-cli seed1.txt seed2.txt\n"
    "                           The identity report on standard output.\n"
    "  identity-cli --table --plot table.svg seed1.txt seed2.txt\n"
    "                           The table, kappa and Jaccard, and their heat map.\n"
    "  identity-cli --pairwise --format=csv seed1.txt seed2.txt seed3.txt\n"
    "                           Agreement and kappa of the three pairs as CSV.\n";

// The column of an option's description, and of the lines it runs on to.
constexpr std::size_t kDescription = 27;
// Two columns deeper than kDescription, so that a continued line stands apart from the first line
// of a description.
constexpr std::size_t kRunOn = 29;

// A setting of the table as GNU help lays it out: "  -o, --output=FILE        write ...".
std::string Entry(const SettingRow& row) {
  // Six characters either way, "  -o, " or six spaces, so that long options line up whether or not
  // a row has a short one; this counts on short options of two characters.
  std::string head = row.shortOption.empty() ? "      " : "  " + std::string(row.shortOption) + ", ";
  head += row.option;
  if (!row.valueName.empty()) head += "=" + std::string(row.valueName);
  // Pads to column 27 while at least two spaces fit: "  -o, --output=FILE" has 19 characters and
  // gets 8 spaces. A head of 26 or more gets just two, so its description starts further right;
  // the test also keeps the unsigned subtraction from wrapping round for heads past 27.
  head += head.size() + 2 <= kDescription ? std::string(kDescription - head.size(), ' ') : "  ";
  std::string entry;
  // Only the first help line carries the head. A row with no help lines yields an empty entry, so
  // its option would be left out of the help altogether.
  for (std::size_t i = 0; i < row.help.size(); ++i)
    entry += (i == 0 ? head : std::string(kRunOn, ' ')) + FilledIn(row.help[i], row) + "\n";
  return entry;
}

// Keeps the order of the table, so moving a row there moves it in the help. A section without rows
// gives an empty string, though CliHelp still prints its heading.
std::string Entries(HelpSection section) {
  std::string entries;
  for (const SettingRow& row : SettingTable())
    if (row.section == section) entries += Entry(row);
  return entries;
}

}  // namespace

std::string CliHelp() {
  // The order matters because the literals hold headings: kIntroduction ends with that of the
  // modes, kSplitForms leads into the options of reading, and kClosing starts with the empty line
  // that sets it off from them.
  return std::string(kIntroduction) + Entries(HelpSection::Runs) + "\nOptions:\n" + Entries(HelpSection::Options) +
         "\nOptions of --similarity:\n" + Entries(HelpSection::Similarity) + "\n" + std::string(kSplitForms) +
         Entries(HelpSection::Reading) + std::string(kClosing);
}

// IDENTITY_VERSION has to be a macro for a string literal, as it is joined to its neighbours at
// translation. The extern declaration in the header gives this constant its external linkage.
const std::string_view kCliVersion = "identity-cli (Identity) " IDENTITY_VERSION "\n";

}  // namespace identity
