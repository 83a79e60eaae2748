#include "core/compare/record_pairing.h"

#include <exception>

namespace identity {

RecordCounts PairRecords(RecordStream& firstStream, RecordStream& secondStream, const RecordPairVisitor& visit) {
  RecordCursor first(firstStream);
  RecordCursor second(secondStream);
  std::exception_ptr secondFailure;
  const auto nextOfSecond = [&](SplitRecord& record) {
    if (secondFailure) return false;
    try {
      return second.Next(record);
    } catch (...) {
      secondFailure = std::current_exception();
      return false;
    }
  };

  RecordCounts counts;
  SplitRecord a, b;
  bool haveA = first.Next(a);
  bool haveB = nextOfSecond(b);
  while (haveA && haveB) {
    visit(++counts.firstRecords, a, b);
    ++counts.secondRecords;
    haveA = first.Next(a);
    haveB = nextOfSecond(b);
  }
  for (; haveA; haveA = first.Next(a)) ++counts.firstRecords;
  for (; haveB; haveB = nextOfSecond(b)) ++counts.secondRecords;
  if (secondFailure) std::rethrow_exception(secondFailure);
  return counts;
}

}  // namespace identity
