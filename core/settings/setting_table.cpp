/*
 * Holds one constant table that describes every setting: how it is spelled, what kind of value it
 * takes, where it applies, what it cannot stand beside and how its help reads. The table is built
 * on the first request and shared from then on; a single setting is looked up by using its
 * enumerator as an index, so entries and enumerators must keep the same order. Texts in the table
 * may hold placeholders instead of figures, and a last function puts in the numbers from the
 * setting's own range, so that help and error wording follow the limits stored beside them.
 */
#include "core/settings/setting_table.h"

#include "core/compare/compound_pairing.h"
#include "core/forms/split_forms.h"
#include "core/molecules/compound_identity.h"
#include "core/molecules/molecule_keys.h"
#include "core/molecules/smiles_atoms.h"
#include "core/render/output_format.h"
#include "core/results/activity_results.h"
#include "core/results/similarity_results.h"

namespace identity {

namespace {

using enum Setting;
using K = SettingKind;
using H = HelpSection;

// Entries are filled by position, not by field name, so the values must follow the order in which
// the struct declares its fields. That is why many entries carry a run of {}, false, {} and "":
// these only fill the places before a later field such as the range, the wording or the choices. A
// field added in the middle of the struct shifts what follows it in every entry that reaches that
// far. Fields left off at the end take their declared defaults, so the entry of Activities
// excludes nothing by itself.
std::vector<SettingSpec> MakeTable() {
  // The order matters here: the helper below uses an enumerator's value as a position in this
  // list. The runs therefore have to be the first enumerators of Setting, starting at 0, and stand
  // here in the same order as there.
  const std::vector<Setting> runs{Table, Differences, CheckCompounds, Pairwise, Leakage, Similarity, Activities};
  // Each run excludes the runs after it, so that at most one is given.
  const auto runsAfter = [&](Setting run) {
    // Copies the tail of the list that starts one past the given run. Leakage has the value 4, so
    // the copy starts at position 5 and holds Similarity and Activities. Two runs that clash are
    // thus recorded once, in the entry of the earlier one, and a check has to consult the list of
    // each setting given, not just one of the two. Only a run may be passed: a later enumerator
    // would step beyond the end of the list.
    return std::vector<Setting>(runs.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(run) + 1),
                                runs.end());
  };
  // Default-constructed only to read its radius and bits, which become the defaults in the entries
  // of FingerprintRadius and FingerprintBits. A change of the struct's defaults thus reaches the
  // help text by itself. MaxClasses takes its default in the same way, from a temporary
  // ActivitySettings.
  const MorganFingerprint fingerprint;
  // A new setting goes at the place its enumerator has, since lookup is by index. A Count needs
  // its range (least, most, multiple, default) and its wording; a Choice needs a function that
  // returns its names, written as a lambda without captures so that it converts to a plain
  // function pointer. The stored views point at string literals, which outlive the table; a view
  // of a temporary string would dangle. Defaults spelled out in the help, such as the 1G of
  // CacheLimit or the list of Thresholds, are plain text and must be kept in step by hand.
  return {
      {Table, "--table", "", "", K::Run, "", H::Runs,
       {"the 5 x 5 table of the two splits' sets (rows", "split 1, columns split 2), Cohen's kappa and",
        "the Jaccard index of each set"},
       {}, false, runsAfter(Table)},
      {Differences, "--differences", "", "", K::Run, "", H::Runs,
       {"one line per record whose set markers differ (by", "compound: both record numbers and compounds, then",
        "every compound only one split holds)"},
       {}, false, runsAfter(Differences)},
      {CheckCompounds, "--check-compounds", "", "", K::Run, "", H::Runs,
       {"check that both splits list the same compounds in", "the same order (the text after each key, or",
        "the same under --compound-identity)"},
       {}, false, runsAfter(CheckCompounds)},
      {Pairwise, "--pairwise", "", "", K::Run, "", H::Runs,
       {"agreement and Cohen's kappa of every pair of splits"}, {}, false, runsAfter(Pairwise)},
      {Leakage, "--leakage", "", "", K::Run, "", H::Runs,
       {"the compounds each split puts into two or more sets"}, {}, false, runsAfter(Leakage)},
      // Fingerprints compare molecules as they are: no pairing, no identity.
      {Similarity, "--similarity", "", "", K::Run, "", H::Runs,
       {"each split's held-out compounds against their", "nearest training compounds, by the Tanimoto",
        "similarity of RDKit Morgan fingerprints"},
       {}, false, [&] {
         std::vector<Setting> excluded = runsAfter(Similarity);
         excluded.insert(excluded.end(), {Match, CompoundIdentity});
         return excluded;
       }()},
      {Activities, "--activities", "", "", K::Run, "", H::Runs,
       {"what each set's activity values are (numbers:", "quartiles by NumPy's default linear",
        "interpolation, mean, sample standard deviation;", "classes: counts and shares) and each held-out",
        "set against training (Kolmogorov-Smirnov D and", "p-value as SciPy's ks_2samp, median shift; total",
        "variation distance, training classes absent)"}},
      {Output, "--output", "-o", "", K::Text, "FILE", H::Options,
       {"write the results to FILE (standard output when", "absent or -)"}},
      {Format, "--format", "", "", K::Choice, "FORMAT", H::Options, {"text (the default), json or csv"},
       {}, false, {}, {}, "", [] { return NamesOf(kOutputFormatNames); }},
      {Match, "--match", "", "match", K::Choice, "HOW", H::Options,
       {"pair the records of the report, --table,", "--differences and --pairwise by position (the",
        "default) or by compound"},
       {}, false, {}, {}, "", [] { return std::vector<std::string>{"position", "compound"}; }},
      {CompoundIdentity, "--compound-identity", "", "compound_identity", K::Choice, "IDENTITY", H::Options,
       {"when two compounds are the same, with", "--match=compound, --leakage, --check-compounds",
        "and --duplicates: text (the same bytes, the", "default), smiles (RDKit's canonical SMILES),",
        "standard (after standardisation), scaffold (the", "Bemis-Murcko scaffold without stereo) or",
        "generic-scaffold (that scaffold with every atom", "carbon and every bond single)"},
       {Scope::ByCompound, Scope::Leakage, Scope::CheckCompounds, Scope::Duplicates}, true, {}, {}, "",
       [] { return NamesOf(kCompoundIdentityNames); }},
      {MaxAtoms, "--max-atoms", "", "max_atoms", K::Count, "N", H::Options,
       {"with a molecular identity and --similarity, a", "compound of more than N atoms other than",
        "hydrogen is unreadable (default {default})"},
       {Scope::MolecularIdentity, Scope::Similarity}, false, {},
       {1, std::nullopt, 1, static_cast<std::int64_t>(kDefaultMaxAtoms)}, "a number of atoms, at least {least}"},
      {Repeats, "--repeats", "", "", K::Choice, "HOW", H::Options,
       {"with --match=compound, a compound that stands", "again in one split: refuse to pair it (the",
        "default), first to pair the first record of", "each, or drop to leave every record of it out;",
        "first and drop say how many records they left out"},
       {Scope::ByCompound}, true, {}, {}, "", [] { return NamesOf(kRepeatedCompoundsNames); }},
      {SkipUnreadable, "--skip-unreadable", "", "", K::Flag, "", H::Options,
       {"with --match=compound, --leakage and --similarity,", "leave out a compound that cannot be read (by",
        "RDKit, or past --max-atoms) instead of ending:", "each is listed, and counted in the output"},
       {Scope::ByCompound, Scope::Leakage, Scope::Similarity}},
      {Cache, "--cache", "", "cache", K::Text, "FILE", H::Options,
       {"with a molecular identity and --similarity, keep", "each compound's keys in FILE, an SQLite database",
        "readable by its owner only, and take them from", "it in later runs instead of asking RDKit again"},
       {Scope::MolecularIdentity, Scope::Similarity}},
      {CacheLimit, "--cache-limit", "", "cache_limit", K::Text, "SIZE", H::Options,
       {"drop the entries of --cache used least lately", "once it holds more than SIZE bytes (K, M, G or T",
        "for KiB to TiB; default 1G)"},
       {Scope::Cache}},
      {ActivityColumn, "--activity-column", "", "activity_column", K::Text, "NAME|N", H::Options,
       {"with --activities, a table's activity", "column (again for more columns); a column is",
        "numbers when its first value is one (NaN or", "empty: missing), else classes; a column that",
        "mixes numbers and text is refused"},
       {Scope::Activities}, false, {}, {}, "", nullptr, true},
      {ActivityKind, "--activity-kind", "", "activity_kind", K::Choice, "KIND", H::Options,
       {"auto (the default) or class: read every value,", "numbers too, as a class"}, {Scope::Activities}, false,
       {}, {}, "", [] { return std::vector<std::string>{"auto", "class"}; }},
      {MaxClasses, "--max-classes", "", "max_classes", K::Count, "N", H::Options,
       {"refuse a class column of more than N classes", "(default {default})"}, {Scope::Activities}, false, {},
       {1, std::nullopt, 1, static_cast<std::int64_t>(ActivitySettings{}.maxClasses)},
       "a number of classes, at least {least}"},
      {Duplicates, "--duplicates", "", "duplicates", K::Flag, "", H::Options,
       {"with --activities, group the records by compound", "(--compound-identity text, smiles or standard)",
        "and list the compounds whose values disagree", "(the first 10; JSON and CSV all), counted per",
        "pair of sets"},
       {Scope::Activities}},
      {ActivityTolerance, "--activity-tolerance", "", "tolerance", K::Text, "T", H::Options,
       {"numbers agree at most T apart (a difference,", "0 by default) or, as 3x, the greatest at most 3",
        "times the least"},
       {Scope::Duplicates}},
      {FailOnConflict, "--fail-on-conflict", "", "", K::Flag, "", H::Options,
       {"exit 4 when a compound's values disagree across", "sets"}, {Scope::Duplicates}},
      {Plot, "--plot", "", "", K::Text, "FILE", H::Options,
       {"draw the table, or with --pairwise the agreement", "matrix, as an SVG heat map into FILE; with",
        "--similarity, the cumulative distribution of", "the similarities; with --activities, each",
        "set's values as boxes or class shares as bars"},
       {}, false, {Differences, CheckCompounds, Leakage}},
      {Help, "--help", "-h", "", K::Flag, "", H::Options, {"display this help and exit"}},
      {Version, "--version", "", "", K::Flag, "", H::Options, {"output version information and exit"}},
      {FingerprintRadius, "--fingerprint-radius", "", "fingerprint_radius", K::Count, "R", H::Similarity,
       {"the Morgan radius, {least} to {most} (default {default})"}, {Scope::Similarity}, false, {},
       {0, 8, 1, fingerprint.radius}, "a radius from {least} to {most}"},
      {FingerprintBits, "--fingerprint-bits", "", "fingerprint_bits", K::Count, "N", H::Similarity,
       {"the fingerprint's bits, a multiple of {multiple} up to", "{most} (default {default})"},
       {Scope::Similarity}, false, {}, {64, 65536, 64, fingerprint.bits},
       "a multiple of {multiple} from {least} to {most} bits"},
      {Thresholds, "--thresholds", "", "thresholds", K::Similarities, "T,...", H::Similarity,
       {"give the share of held-out compounds at or above", "each similarity (default 0.4,0.6,0.8,0.9,1)"},
       {Scope::Similarity}, false, {}, {}, "similarities from 0 to 1 separated by commas, each once (0.4,0.6,0.8)"},
      {Top, "--top", "", "top", K::Count, "K", H::Similarity,
       {"list the K held-out compounds nearest training of", "each split (default {default})"},
       {Scope::Similarity}, false, {}, {0, std::nullopt, 1, static_cast<std::int64_t>(kDefaultNearestShown)},
       "a number of compounds, {least} or more"},
      {PerCompound, "--per-compound", "", "", K::Flag, "", H::Similarity,
       {"list every held-out compound with its nearest", "training compound (in CSV, instead of the",
        "summaries)"},
       {Scope::Similarity}},
      {MaxSimilarity, "--max-similarity", "", "", K::Similarity, "T", H::Similarity,
       {"exit 4 when a held-out compound has a training", "compound of similarity T or more"},
       {Scope::Similarity}, false, {}, {}, "a similarity from 0 to 1"},
      {SplitFormat, "--split-format", "", "", K::Choice, "FORM", H::Reading,
       {"read every split as FORM: markers, table, json,", "index-folder or compound-folder"}, {}, false, {}, {},
       "", [] { return NamesOf(kSplitFormNames); }},
      {Delimiter, "--delimiter", "", "", K::Text, "C", H::Reading,
       {"a table's delimiter (default: tab for .tsv, else", "comma; \\t for a tab)"}},
      {NoHeader, "--no-header", "", "", K::Flag, "", H::Reading, {"tables have no header row"}},
      {LabelColumn, "--label-column", "", "label_column", K::Text, "NAME|N", H::Reading,
       {"the set-label column (default: the one named", "split, set, subset, fold or partition)"}},
      {CompoundColumn, "--compound-column", "", "compound_column", K::Text, "NAME|N", H::Reading,
       {"the compound of a table or compound file", "(default: smiles, ..., drug, ids, ..., else",
        "column 1; the column taken is said)"}},
      {Labels, "--labels", "", "labels", K::Text, "LABEL=SET,...", H::Reading,
       {"map set labels and list names to sets instead", "of the default; SET is + - # * training",
        "invisible calibration validation or none"}},
      {Records, "--records", "", "records", K::Count, "N", H::Reading,
       {"index lists stand for N records (default: the", "highest row + 1, rows below 100000000)"}, {}, false, {},
       {1, std::nullopt, 1, 0}, "a number of records, at least {least}"},
  };
}

}  // namespace

// The span refers to the table itself and copies nothing. The vector is const and is not resized
// after it is built, so spans and references taken from it stay valid until the program's static
// objects are destroyed.
std::span<const SettingSpec> SettingTable() {
  // A local static is initialised on the first call, exactly once even when several threads arrive
  // together. It is also ready for a static object of another file that asks for a setting before
  // main begins.
  static const std::vector<SettingSpec> table = MakeTable();
  return table;
}

// A direct index with no search and no bounds check. It returns the right entry only while the
// table has one entry per enumerator, in enumerator order and without gaps: one left out or
// misplaced would make the settings after it answer with a neighbour's entry.
const SettingSpec& SpecOf(Setting setting) { return SettingTable()[static_cast<std::size_t>(setting)]; }

// Works on a copy, as the text may be a view of a literal in the table. For FingerprintRadius,
// whose range is 0 to 8, "a radius from {least} to {most}" becomes "a radius from 0 to 8". Text
// without placeholders comes back unchanged, and a name in braces other than the four below is
// left as it stands.
std::string FilledIn(std::string_view text, const SettingSpec& spec) {
  // All four figures are worked out on each call, whether the text uses them or not. A range
  // without an upper limit turns {most} into nothing, which would leave a gap in the sentence, so
  // the entries without a limit use wording such as "at least {least}" instead.
  const std::pair<std::string_view, std::string> figures[]{
      {"{least}", std::to_string(spec.range.least)},
      {"{most}", spec.range.most ? std::to_string(*spec.range.most) : ""},
      {"{multiple}", std::to_string(spec.range.multiple)},
      {"{default}", std::to_string(spec.range.fallback)}};
  std::string filled(text);
  // Replaces every occurrence, not just the first. The search goes on from the start of the figure
  // just put in, which is enough to end the loop: a figure is digits, perhaps with a minus sign,
  // or empty, so it never contains a placeholder itself. A figure that held its own placeholder
  // would be replaced for ever.
  for (const auto& [placeholder, figure] : figures)
    for (std::size_t at = filled.find(placeholder); at != std::string::npos; at = filled.find(placeholder, at))
      filled.replace(at, placeholder.size(), figure);
  return filled;
}

}  // namespace identity
