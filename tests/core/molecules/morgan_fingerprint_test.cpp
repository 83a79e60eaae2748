#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/molecules/compound_identity.h"
#include "core/molecules/molecule_key_table.h"

namespace identity {
namespace {

// The words of a fingerprint key, as the keyer packs them.
std::vector<std::uint64_t> WordsOf(const std::string& key) {
  std::vector<std::uint64_t> words(key.size() / sizeof(std::uint64_t));
  std::memcpy(words.data(), key.data(), words.size() * sizeof(std::uint64_t));
  return words;
}

std::vector<std::uint64_t> WordsOfBits(const std::string& onBits, unsigned bits) {
  std::vector<std::uint64_t> words(bits / 64);
  std::istringstream list(onBits);
  for (std::string bit; std::getline(list, bit, ',');) {
    const unsigned at = static_cast<unsigned>(std::stoul(bit));
    words[at / 64] |= std::uint64_t{1} << (at % 64);
  }
  return words;
}

// A sample of NCI's molecules (tests/data/molecules/make_nci_fingerprints.py made the file with
// RDKit's Python module's Morgan generator) at three radii and widths: every bit is the same.
TEST(MorganFingerprintTest, BitsAreThoseOfRdkitsPythonGenerator) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  std::ifstream file(std::string(IDENTITY_TEST_DATA) + "/molecules/nci_fingerprints.tsv");
  std::string line;
  ASSERT_TRUE(std::getline(file, line));
  std::size_t molecules = 0;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string radius, bits, smiles, onBits;
    std::getline(fields, radius, '\t');
    std::getline(fields, bits, '\t');
    std::getline(fields, smiles, '\t');
    std::getline(fields, onBits, '\t');
    const MorganFingerprint fingerprint{static_cast<unsigned>(std::stoul(radius)),
                                        static_cast<unsigned>(std::stoul(bits))};
    MoleculeKeyTable table(fingerprint);
    const std::uint32_t number = table.Add(smiles);
    table.KeyNew();
    EXPECT_EQ(WordsOf(table.Key(number)), WordsOfBits(onBits, fingerprint.bits)) << line;
    ++molecules;
  }
  EXPECT_GT(molecules, 400u);
}

// An unclosed ring, and the empty SMILES, which RDKit reads as a molecule of no atoms: its
// fingerprint of no bits would be alike to every other such.
TEST(MorganFingerprintTest, UnreadableAndEmptySmilesHaveNoFingerprint) {
  if (!MoleculesAvailable()) GTEST_SKIP() << "this build has no RDKit";
  const std::vector<std::pair<std::string, std::string>> cases{
      {"C1CC", "RDKit cannot read the SMILES \"C1CC\""},
      {"", "RDKit reads the SMILES \"\" but cannot make its RDKit Morgan fingerprint, radius 2, 2048 bits"},
  };
  for (const auto& [smiles, message] : cases) {
    MoleculeKeyTable table(MorganFingerprint{});
    const std::uint32_t number = table.Add(smiles);
    table.KeyNew();
    try {
      table.Key(number);
      ADD_FAILURE() << "a fingerprint of \"" << smiles << "\"";
    } catch (const UnreadableCompound& error) {
      EXPECT_EQ(error.Message().Text(PlainSettingWords), message);
    }
  }
}

}  // namespace
}  // namespace identity
