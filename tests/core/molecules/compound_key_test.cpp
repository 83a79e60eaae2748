#include <gtest/gtest.h>

#include "compound_identity.h"

namespace identity {
namespace {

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
      {"OCC", "CCO", Text, false},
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
    const bool same = CompoundKey(c.first, c.identity) == CompoundKey(c.second, c.identity);
    EXPECT_EQ(same, c.same) << c.first << " " << c.second << " " << CompoundIdentityName(c.identity);
  }
}

TEST(CompoundKeyTest, KeysAreCanonicalSmiles) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  EXPECT_EQ(CompoundKey("OCC", CompoundIdentity::Smiles), "CCO");
  EXPECT_EQ(CompoundKey("CC(=O)[O-].[Na+]", CompoundIdentity::Standard), "CC(=O)O");
  EXPECT_EQ(CompoundKey("c1ccccc1CC1CCNCC1", CompoundIdentity::Scaffold), "c1ccc(CC2CCNCC2)cc1");
  EXPECT_EQ(CompoundKey("CCO", CompoundIdentity::Scaffold), "");
}

TEST(CompoundKeyTest, AnUnreadableSmilesIsAnErrorWithItsText) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  for (const char* text : {"C1CC", "C(C", "not a smiles", "C(C)(C)(C)(C)C"}) {
    for (const auto identity : {CompoundIdentity::Smiles, CompoundIdentity::Standard, CompoundIdentity::Scaffold}) {
      try {
        CompoundKey(text, identity);
        ADD_FAILURE() << text << " was read";
      } catch (const UnreadableCompound& error) {
        EXPECT_EQ(error.what(), "RDKit cannot read the SMILES \"" + std::string(text) + "\"");
      }
    }
  }
}

TEST(CompoundKeyTest, WithoutRdkitOnlyTheTextIdentityIsThere) {
  EXPECT_EQ(CompoundKey("OCC", CompoundIdentity::Text), "OCC");
  if (MoleculesAvailable()) GTEST_SKIP() << "this build has RDKit";
  EXPECT_THROW(CompoundKey("OCC", CompoundIdentity::Smiles), UnreadableCompound);
}

}  // namespace
}  // namespace identity
