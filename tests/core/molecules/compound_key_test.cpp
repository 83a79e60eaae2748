#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/molecules/compound_identity.h"
#include "core/molecules/molecule_key_pool.h"
#include "core/molecules/molecule_key_table.h"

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
// are, and each given twice: every key lands at its own text, and each distinct text is keyed once.
TEST(CompoundKeyTest, ThePoolKeysEachDistinctTextOnceAtItsPlace) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  constexpr std::size_t kAlcohols = 700;
  // Short alcohols with an isotope of oxygen each, "[5OH]CC" read as "CC[5OH]"; every seventh has an
  // unclosed ring.
  const auto chain = [](std::size_t n) { return std::string(1 + n % 4, 'C'); };
  const auto oxygen = [](std::size_t n) { return "[" + std::to_string(n) + "OH]"; };
  const auto text = [&](std::size_t n) { return n % 7 == 0 ? "C1" + oxygen(n) + chain(n) : oxygen(n) + chain(n); };
  MoleculeKeyTable table(CompoundIdentity::Smiles);
  std::atomic<std::uint64_t> keyed{0};
  for (const std::size_t half : {0, 1}) {
    for (std::size_t n = 1; n <= kAlcohols; ++n)
      if (n % 2 == half) table.Add(text(n));
    for (std::size_t n = 1; n <= kAlcohols; ++n) table.Add(text(n));  // again
    table.KeyNew(&keyed);
  }
  EXPECT_EQ(keyed, kAlcohols);
  for (std::size_t n = 1; n <= kAlcohols; ++n) {
    const std::uint32_t number = table.Find(text(n)).value();
    if (n % 7 == 0) {
      EXPECT_THROW(table.Key(number), UnreadableCompound) << text(n);
    } else {
      EXPECT_EQ(table.Key(number), chain(n) + oxygen(n));
    }
  }
}

TEST(CompoundKeyTest, AStopEndsTheKeyingBeforeTheNextRun) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  MoleculeKeyTable table(CompoundIdentity::Smiles);
  for (int n = 1; n <= 1000; ++n) table.Add("[" + std::to_string(n) + "OH]C");
  std::atomic<std::uint64_t> keyed{0};
  const std::atomic<bool> stop{true};
  EXPECT_THROW(table.KeyNew(&keyed, &stop), KeyingStopped);
  EXPECT_EQ(keyed, 0U);
}

TEST(CompoundKeyTest, WithoutRdkitTheMolecularIdentitiesSaySo) {
  if (MoleculesAvailable()) GTEST_SKIP() << "this build has RDKit";
  MoleculeKeyTable table(CompoundIdentity::Smiles);
  table.Add("OCC");
  table.KeyNew();
  try {
    table.Key(0);
    ADD_FAILURE() << "keyed without RDKit";
  } catch (const UnreadableCompound& error) {
    EXPECT_EQ(error.what(), std::string("--compound-identity=smiles needs RDKit, and this build has no RDKit"));
  }
}

}  // namespace
}  // namespace identity
