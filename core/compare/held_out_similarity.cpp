/*
 * Finds, split by split, the training compound nearest to each held-out one. The splits are first
 * read whole, in order, and the texts of their records in sets go into one MoleculeKeyTable that
 * they all share, so a record carries just the number of its text. The table is keyed once the
 * reading is done; then each split's keys are copied into a training and a held-out fingerprint
 * set, and the first is searched for the members of the second. The result holds numbers of texts,
 * so it keeps the table alive with it.
 */
#include "core/compare/held_out_similarity.h"

#include <cstring>
#include <utility>

#include "core/files/file_format_error.h"
#include "core/read/missing_compound.h"
#include "core/similarity/fingerprint_set.h"
#include "core/similarity/nearest_neighbours.h"
#include "core/similarity/sorted_references.h"

namespace identity {

namespace {

// A record in a set, as read: its number, the number of its text and its set.
struct SetRecord {
  std::uint64_t record;
  std::uint32_t compound;
  SetCategory set;
};

struct ReadSplit {
  std::uint64_t records = 0;
  std::vector<SetRecord> inSets;
  std::vector<MissingRecord> missing;
  // Counted before it is known which compounds can be read. With 10 held-out records of which 2
  // prove unreadable and are skipped, 10 are announced as to search, NeighboursOf adds those 2 to
  // the searched count at once, and 8 are left for the search.
  std::uint64_t heldOut = 0;  // of the records in sets
};

ReadSplit ReadWhole(const std::string& name, int splitNumber, const SplitOpener& opener, MoleculeKeyTable& table) {
  ReadSplit split;
  const auto stream = opener.OpenRecords(name);
  SplitRecord record;
  while (stream->Next(record)) {
    // Counts before either `continue`, so a number is the record's place in the split: when record
    // 1 is in no set, the next one is still kept as 2.
    const std::uint64_t number = ++split.records;
    const SetCategory set =
        record.key.empty() ? SetCategory::NoSet : CategoryOfMarker(static_cast<unsigned char>(record.key.front()));
    // Comes before the test for a missing compound, so a record in no set is not listed in
    // `missing`, whatever the rest of it holds.
    if (RoleOf(set) == SetRole::NoSet) continue;
    if (IsMissingCompound(record.rest)) {
      split.missing.push_back({splitNumber, number, std::string(record.rest)});
      continue;
    }
    split.inSets.push_back({number, table.Add(record.rest), set});
    if (RoleOf(set) != SetRole::Training) ++split.heldOut;
  }
  return split;
}

// One split's fingerprints, training and held out apart, with their records.
struct SplitFingerprints {
  explicit SplitFingerprints(std::size_t bits) : training(bits), heldOut(bits) {}

  // Fingerprint i of a set belongs to entry i of its record list. AddFingerprints appends to both
  // together, and NeighboursOf relies on it to get from an index back to a record.
  similarity::FingerprintSet training;
  similarity::FingerprintSet heldOut;
  std::vector<SetRecord> trainingRecords;
  std::vector<SetRecord> heldOutRecords;
};

// Each record's fingerprint into `fingerprints`; an unreadable one is raised, or left out and kept.
void AddFingerprints(const ReadSplit& read, const MoleculeKeyTable& table, int splitNumber, const std::string& name,
                     const SplitOpener& opener, const SimilaritySearch& search, SplitFingerprints& fingerprints,
                     std::vector<UnreadableRecord>& unreadable) {
  std::vector<std::uint64_t> words;
  for (const SetRecord& record : read.inSets) {
    const std::string* key = nullptr;
    try {
      key = &table.Key(record.compound);
    } catch (const UnreadableCompound& error) {
      FileFormatError unread = UnreadableRecordError(name, RecordInMessages(opener, name, record.record), error);
      if (!search.skipUnreadable) throw unread;
      unreadable.push_back(
          {splitNumber, record.record, std::string(table.Text(record.compound)), name, unread.Message()});
      continue;
    }
    // A key is the fingerprint's bytes in a string: 256 bytes become 32 words of 64 bits. They are
    // copied because a string's characters need not be aligned for 64-bit access.
    words.resize(key->size() / sizeof(std::uint64_t));
    std::memcpy(words.data(), key->data(), words.size() * sizeof(std::uint64_t));
    const bool training = RoleOf(record.set) == SetRole::Training;
    (training ? fingerprints.training : fingerprints.heldOut).Add(words);
    (training ? fingerprints.trainingRecords : fingerprints.heldOutRecords).push_back(record);
  }
}

SplitNeighbours NeighboursOf(const std::string& name, int splitNumber, const ReadSplit& read,
                             const MoleculeKeyTable& table, const SplitOpener& opener, const SimilaritySearch& search) {
  SplitNeighbours found{name, read.records, 0, {}, {}, read.missing};
  SplitFingerprints fingerprints(search.fingerprint.bits);
  AddFingerprints(read, table, splitNumber, name, opener, search, fingerprints, found.unreadable);
  found.trainingCompounds = fingerprints.trainingRecords.size();
  // The held-out records left out unread have no search to wait for.
  if (search.searchWatch.searched) *search.searchWatch.searched += read.heldOut - fingerprints.heldOutRecords.size();
  // Raised even when the split holds nothing out, since this test comes first, and also when the
  // training compounds were all skipped as unreadable.
  if (found.trainingCompounds == 0)
    throw FileFormatError(name, WordedMessage("no compound is in a training set (+ or -), so the held-out compounds "
                                              "have no training compound to be near"));
  if (fingerprints.heldOutRecords.empty()) return found;
  // Both ways must answer in the order of the queries, with at most one neighbour for each, as the
  // loop below matches them by index. The built-in search takes the training fingerprints over by
  // move, so after it only their records may be used.
  const std::vector<similarity::Neighbour> nearest =
      search.nearest ? search.nearest(fingerprints.heldOut, fingerprints.training)
                     : similarity::NearestNeighbours(
                           fingerprints.heldOut, similarity::SortedReferences(std::move(fingerprints.training)),
                           {.threads = search.threads, .searched = search.searchWatch.searched, .stop = search.watch.stop});
  found.heldOut.reserve(nearest.size());
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    const SetRecord& query = fingerprints.heldOutRecords[i];
    const SetRecord& training = fingerprints.trainingRecords[nearest[i].reference];
    found.heldOut.push_back({query.record, query.set, query.compound, training.record, training.compound, nearest[i]});
  }
  return found;
}

}  // namespace

HeldOutSimilarity FindHeldOutSimilarity(const std::vector<std::string>& splits, const SplitOpener& opener,
                                        const SimilaritySearch& search) {
  auto table = std::make_shared<MoleculeKeyTable>(search.fingerprint, search.maxAtoms, search.cache, search.threads);
  std::vector<ReadSplit> read;
  for (std::size_t split = 0; split < splits.size(); ++split)
    read.push_back(ReadWhole(splits[split], static_cast<int>(split + 1), opener, *table));
  if (search.watch.toKey) *search.watch.toKey = table->Size();
  if (search.searchWatch.toSearch)
    for (const ReadSplit& split : read) *search.searchWatch.toSearch += split.heldOut;
  // Needs the texts of all splits in the table, and must run before NeighboursOf asks for their
  // keys.
  table->KeyNew(search.watch.keyed, search.watch.stop);
  HeldOutSimilarity result{search.fingerprint, {}, table};
  for (std::size_t split = 0; split < splits.size(); ++split)
    result.splits.push_back(
        NeighboursOf(splits[split], static_cast<int>(split + 1), read[split], *table, opener, search));
  return result;
}

}  // namespace identity
