#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/molecules/compound_identity.h"
#include "core/molecules/molecule_key_pool.h"
#include "core/molecules/molecule_key_table.h"
#include "core/molecules/smiles_atoms.h"

namespace identity {
namespace {

// The keys of `texts` under `identity`, made together as a split's are.
std::vector<std::string> KeysOf(const std::vector<std::string>& texts, CompoundIdentity identity) {
  MoleculeKeyTable table(identity);
  std::vector<std::uint32_t> numbers;
  for (const std::string& text : texts) numbers.push_back(table.Add(text));
  table.KeyNew();
  std::vector<std::string> keys;
  for (const std::uint32_t number : numbers) keys.push_back(table.Key(number));
  return keys;
}

struct SameCase {
  const char* first;
  const char* second;
  CompoundIdentity identity;
  bool same;
};

// Two compounds under one identity: the same molecule written twice, a salt and its parent, two
// molecules with one scaffold.
TEST(CompoundKeyTest, TellsWhenTwoCompoundsAreTheSame) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  using enum CompoundIdentity;
  const std::vector<SameCase> cases{
      {"OCC", "CCO", Smiles, true},
      {"C(O)C", "CCO", Smiles, true},
      {"C[C@H](N)O", "C[C@@H](N)O", Smiles, false},  // isomeric: the two enantiomers differ
      {"CC(=O)[O-].[Na+]", "CC(=O)O", Smiles, false},
      {"CC(=O)[O-].[Na+]", "CC(=O)O", Standard, true},
      {"c1ccccc1CCN.Cl", "NCCc1ccccc1", Standard, true},
      {"CC(=O)O", "CCC(=O)O", Standard, false},
      {"c1ccccc1CCO", "Oc1ccccc1", Scaffold, true},
      {"c1ccccc1CCO", "C1CCCCC1O", Scaffold, false},
      {"CCO", "CCCCN", Scaffold, true},  // acyclic: both the empty scaffold
      // The scaffold without stereo, as scaffold splitters take it: chirality and E/Z do not count.
      {"C[C@@H]1CC[C@H]2CCCC[C@@H]2C1", "OCC1CCC2CCCCC2C1", Scaffold, true},
      {"c1ccccc1/C=C/c1ccccc1", "c1ccccc1/C=C\\c1ccccc1", Scaffold, true},
      {"C[C@@H]1CC[C@H]2CCCC[C@@H]2C1", "OCC1CCC2CCCCC2C1", Smiles, false},
      // The generic scaffold: atoms as carbon, bonds single.
      {"c1ccccc1CC1CCNCC1", "C1CCCCC1CC1CCCCC1", GenericScaffold, true},
      {"c1ccncc1CC1CCOCC1", "C1CCCCC1CC1CCCCC1", GenericScaffold, true},
      {"c1ccccc1CC1CCNCC1", "c1ccccc1C1CCNCC1", GenericScaffold, false},
      {"c1ccccc1CC1CCNCC1", "C1CCCCC1CC1CCCCC1", Scaffold, false},
  };
  for (const SameCase& c : cases) {
    const std::vector<std::string> keys = KeysOf({c.first, c.second}, c.identity);
    EXPECT_EQ(keys[0] == keys[1], c.same) << c.first << " " << c.second << " " << CompoundIdentityName(c.identity);
  }
}

TEST(CompoundKeyTest, KeysAreCanonicalSmiles) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  EXPECT_EQ(KeysOf({"OCC"}, CompoundIdentity::Smiles), std::vector<std::string>{"CCO"});
  EXPECT_EQ(KeysOf({"CC(=O)[O-].[Na+]"}, CompoundIdentity::Standard), std::vector<std::string>{"CC(=O)O"});
  EXPECT_EQ(KeysOf({"c1ccccc1CC1CCNCC1", "CCO"}, CompoundIdentity::Scaffold),
            (std::vector<std::string>{"c1ccc(CC2CCNCC2)cc1", ""}));
}

// A sample of NCI's molecules (tests/data/molecules/make_nci_scaffolds.py made the file with
// RDKit's Python module): both scaffolds are the keys that RDKit's MurckoScaffold gives, and a
// generic scaffold it cannot make ("!") is an unreadable compound.
TEST(CompoundKeyTest, ScaffoldsAreThoseOfRdkitsPythonModule) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  std::ifstream file(std::string(IDENTITY_TEST_DATA) + "/molecules/nci_scaffolds.tsv");
  std::string line;
  ASSERT_TRUE(std::getline(file, line));
  std::vector<std::string> smiles;
  std::vector<std::string> scaffolds;
  std::vector<std::string> generic;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string atoms;
    smiles.emplace_back();
    scaffolds.emplace_back();
    generic.emplace_back();
    std::getline(fields, smiles.back(), '\t');
    std::getline(fields, atoms, '\t');
    std::getline(fields, scaffolds.back(), '\t');
    std::getline(fields, generic.back(), '\t');
  }
  ASSERT_GT(smiles.size(), 300u);
  EXPECT_EQ(KeysOf(smiles, CompoundIdentity::Scaffold), scaffolds);
  MoleculeKeyTable table(CompoundIdentity::GenericScaffold);
  std::vector<std::uint32_t> numbers;
  for (const std::string& text : smiles) numbers.push_back(table.Add(text));
  table.KeyNew();
  for (std::size_t i = 0; i < smiles.size(); ++i) {
    if (generic[i] == "!") {
      EXPECT_THROW(table.Key(numbers[i]), UnreadableCompound) << smiles[i];
    } else {
      EXPECT_EQ(table.Key(numbers[i]), generic[i]) << smiles[i];
    }
  }
}

// The atoms of a SMILES as counted from its text equal RDKit's heavy atoms on the NCI sample, and
// on texts that show each rule; the count stops past the bound it is given.
TEST(CompoundKeyTest, HeavyAtomsAreCountedFromTheText) {
  std::ifstream file(std::string(IDENTITY_TEST_DATA) + "/molecules/nci_scaffolds.tsv");
  std::string line;
  ASSERT_TRUE(std::getline(file, line));
  std::size_t molecules = 0;
  while (std::getline(file, line)) {
    const std::size_t tab = line.find('\t');
    const std::size_t count = std::stoul(line.substr(tab + 1));
    EXPECT_EQ(HeavyAtomsWritten(std::string_view(line).substr(0, tab)), count) << line;
    ++molecules;
  }
  EXPECT_GT(molecules, 300u);
  const std::vector<std::pair<std::string, std::size_t>> cases{
      {"ClCBr", 3},       {"c1ccccc1", 6}, {"[2H]C([H])[Hg]", 2},
      {"[He].[Ho+3]", 2}, {"*CC", 3},      {"C%12CC%12", 3},
      {"CCO ethanol", 3}, {"C[NH3+", 2},   {"", 0},
  };
  for (const auto& [smiles, atoms] : cases) EXPECT_EQ(HeavyAtomsWritten(smiles), atoms) << smiles;
  EXPECT_EQ(HeavyAtomsWritten(std::string(100000, 'C'), 1000), 1001u) << "stops past its bound";
}

// The texts no key is made of, each said with why: one RDKit would cut at a NUL byte, one of more
// atoms than the limit (never given to RDKit, and named with its size), a generic scaffold RDKit
// cannot make; a long text is cut in the message, with its length.
TEST(CompoundKeyTest, TextsWithoutAKeySayWhy) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  struct Case {
    std::string text;
    CompoundIdentity identity;
    std::size_t maxAtoms;
    std::string message;
  };
  const std::string chain(5000, 'C');
  const std::vector<Case> cases{
      {std::string("CC\0CCCl", 7), CompoundIdentity::Smiles, 1000,
       "the SMILES \"CC\" is followed by a NUL byte (byte 3 of 7), where RDKit would stop reading"},
      {"CCCCO", CompoundIdentity::Smiles, 4,
       "the SMILES \"CCCCO\" has 5 atoms other than hydrogen, more than the limit of 4 (the atom limit)"},
      {chain, CompoundIdentity::Scaffold, kDefaultMaxAtoms,
       "the SMILES \"" + chain.substr(0, 72) +
           "... (5000 bytes)\" has 5000 atoms other than hydrogen, more than the limit of 1000 (the atom limit)"},
      {"C1CN[Cu]2(N1)NCCN2", CompoundIdentity::GenericScaffold, 1000,
       "RDKit reads the SMILES \"C1CN[Cu]2(N1)NCCN2\" but cannot make its generic-scaffold key"},
      {"C1CC" + chain, CompoundIdentity::Smiles, 10000,
       "RDKit cannot read the SMILES \"C1CC" + chain.substr(0, 68) + "... (5004 bytes)\""},
  };
  for (const Case& c : cases) {
    MoleculeKeyTable table(c.identity, c.maxAtoms);
    const std::uint32_t number = table.Add(c.text);
    const std::uint32_t readable = table.Add("CCO");
    table.KeyNew();
    try {
      table.Key(number);
      ADD_FAILURE() << c.message << ": keyed";
    } catch (const UnreadableCompound& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_NO_THROW(table.Key(readable)) << c.message;
  }
}

TEST(CompoundKeyTest, AnUnreadableSmilesIsAnErrorWithItsText) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  for (const auto identity : {CompoundIdentity::Smiles, CompoundIdentity::Standard, CompoundIdentity::Scaffold}) {
    MoleculeKeyTable table(identity);
    const std::vector<std::string> unreadable{"C1CC", "C(C", "not a smiles", "C(C)(C)(C)(C)C"};
    for (const std::string& text : unreadable) table.Add(text);
    const std::uint32_t readable = table.Add("CCO");
    table.KeyNew();
    for (std::uint32_t number = 0; number < unreadable.size(); ++number) {
      try {
        table.Key(number);
        ADD_FAILURE() << unreadable[number] << " was read";
      } catch (const UnreadableCompound& error) {
        EXPECT_EQ(error.what(), "RDKit cannot read the SMILES \"" + unreadable[number] + "\"");
      }
    }
    EXPECT_NO_THROW(table.Key(readable)) << "one unreadable text spoils no other";
  }
}

// Enough texts for every worker of the pool to take several runs, added in two rounds as two splits
// are, and each given twice: every key lands at its own text, and each distinct text is keyed once,
// whether each round is keyed once it is added or keyed ahead while it is added.
TEST(CompoundKeyTest, ThePoolKeysEachDistinctTextOnceAtItsPlace) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  constexpr std::size_t kAlcohols = 3000;
  // Short alcohols with an isotope of oxygen each, "[5OH]CC" read as "CC[5OH]"; every seventh has an
  // unclosed ring.
  const auto chain = [](std::size_t n) { return std::string(1 + n / 1000, 'C'); };
  const auto oxygen = [](std::size_t n) { return "[" + std::to_string(1 + n % 1000) + "OH]"; };
  const auto text = [&](std::size_t n) { return n % 7 == 0 ? "C1" + oxygen(n) + chain(n) : oxygen(n) + chain(n); };
  for (const bool ahead : {false, true}) {
    MoleculeKeyTable table(CompoundIdentity::Smiles);
    std::atomic<std::uint64_t> keyed{0};
    const auto add = [&](std::size_t n) {
      table.Add(text(n));
      if (ahead) table.KeyAhead(&keyed);
    };
    for (const std::size_t half : {0, 1}) {
      for (std::size_t n = 0; n < kAlcohols; ++n)
        if (n % 2 == half) add(n);
      for (std::size_t n = 0; n < kAlcohols; ++n) add(n);  // again
      table.KeyNew(&keyed);
    }
    EXPECT_EQ(keyed, kAlcohols) << "ahead: " << ahead;
    for (std::size_t n = 0; n < kAlcohols; ++n) {
      const std::uint32_t number = table.Find(text(n)).value();
      if (n % 7 == 0) {
        EXPECT_THROW(table.Key(number), UnreadableCompound) << text(n);
      } else {
        EXPECT_EQ(table.Key(number), chain(n) + oxygen(n)) << "ahead: " << ahead;
      }
    }
  }
}

// Keyed ahead, the first texts are keyed while the caller is still adding: before KeyNew is called.
TEST(CompoundKeyTest, KeyingAheadBeginsBeforeTheTextsAreAllAdded) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  MoleculeKeyTable table(CompoundIdentity::Smiles);
  std::atomic<std::uint64_t> keyed{0};
  for (int n = 1; n <= 2000; ++n) {
    table.Add("[" + std::to_string(n) + "OH]C");
    table.KeyAhead(&keyed);
  }
  for (int waited = 0; keyed == 0 && waited < 600; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_GT(keyed, 0U) << "nothing keyed in a minute before KeyNew";
  table.KeyNew(&keyed);
  EXPECT_EQ(keyed, 2000U);
  EXPECT_EQ(table.Key(1999), "C[2000OH]");
}

// A stop ends the keying before its next run, and a keying ahead raises it only from KeyNew, after
// every text was added, as a failure of keying comes after those of reading.
TEST(CompoundKeyTest, AStopEndsTheKeyingBeforeTheNextRun) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  for (const bool ahead : {false, true}) {
    MoleculeKeyTable table(CompoundIdentity::Smiles);
    std::atomic<std::uint64_t> keyed{0};
    const std::atomic<bool> stop{true};
    for (int n = 1; n <= 3000; ++n) {
      table.Add("[" + std::to_string(n) + "OH]C");
      if (ahead) {
        EXPECT_NO_THROW(table.KeyAhead(&keyed, &stop));
      }
    }
    EXPECT_THROW(table.KeyNew(&keyed, &stop), KeyingStopped) << "ahead: " << ahead;
    EXPECT_EQ(keyed, 0U);
  }
}

TEST(CompoundKeyTest, WithoutRdkitTheMolecularIdentitiesSaySo) {
  if (MoleculesAvailable()) GTEST_SKIP() << "this build has RDKit";
  for (const bool ahead : {false, true}) {
    MoleculeKeyTable table(CompoundIdentity::Smiles);
    for (int n = 1; n <= 2000; ++n) {
      table.Add("[" + std::to_string(n) + "OH]C");
      if (ahead) table.KeyAhead();
    }
    table.KeyNew();
    for (const std::uint32_t number : {0U, 1999U}) {
      try {
        table.Key(number);
        ADD_FAILURE() << "keyed without RDKit";
      } catch (const UnreadableCompound& error) {
        EXPECT_EQ(error.what(), std::string("the compound identity smiles needs RDKit, and this build has no RDKit"));
      }
    }
  }
}

}  // namespace
}  // namespace identity
