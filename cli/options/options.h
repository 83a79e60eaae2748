#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/options/similarity_options.h"
#include "core/compare/compound_pairing.h"
#include "core/forms/split_forms.h"
#include "core/molecules/compound_identity.h"
#include "core/molecules/key_cache.h"
#include "core/molecules/smiles_atoms.h"
#include "core/render/output_format.h"
#include "core/results/activity_results.h"
#include "core/runs/compounds_table.h"

namespace identity {

enum class CliMode { Report, Table, Differences, CheckCompounds, Pairwise, Leakage, Similarity, Activities };
// How the records of two splits are paired: by their positions, or by their compounds.
enum class RecordMatch { Position, Compound };

// What a call of identity-cli asks for.
struct CliOptions {
  CliMode mode = CliMode::Report;
  OutputFormat format = OutputFormat::Text;
  RecordMatch match = RecordMatch::Position;
  // with --match=compound, --leakage, --check-compounds and --duplicates
  CompoundIdentity identity = CompoundIdentity::Text;
  std::size_t maxAtoms = kDefaultMaxAtoms;  // of a molecule under a molecular identity, or fingerprinted
  PairingRules pairing;  // --repeats with --match=compound; --skip-unreadable, with --leakage and --similarity too
  SimilarityOptions similarity;
  // Two; with --pairwise two or more, or one JSON file of several; one or more with --leakage,
  // --similarity and --activities; "-" is stdin.
  std::vector<std::string> splits;
  std::string output = "-";  // "-" is standard output
  std::optional<std::string> plot;
  SplitReadSettings reading;                         // how splits in other forms than marker files are read
  std::optional<CompoundsTableSettings> compounds;   // --compounds: the compounds of index splits' records
  ActivitySettings activities;                       // with --activities
  bool failOnConflict = false;                       // with --activities --duplicates
  std::optional<std::string> cache;                  // --cache: keeps molecules' keys between runs
  std::uint64_t cacheLimit = kDefaultKeyCacheLimit;  // --cache-limit
};

// A call that ends before any file is touched: --help, --version, or a wrong call.
struct CliEarlyEnd {
  int exitCode = 0;
  std::string out;  // the help or the version
  std::string err;  // the diagnostic of a wrong call
};

// The wrong call of --pairwise with fewer than two splits, as the options or, for a JSON file
// named alone, the splits read from it show it.
extern const std::string_view kPairwiseNeedsTwo;

// Parses the arguments (without the program name) by GNU conventions. An output that is one of
// the splits or the key cache, which only the file system can tell, is a wrong call too.
std::variant<CliOptions, CliEarlyEnd> ParseCliOptions(const std::vector<std::string>& args);

}  // namespace identity
