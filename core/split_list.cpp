#include "split_list.h"

namespace identity {

void SplitList::Store(std::int32_t position, std::string key) {
  if (position > Positions()) keys_.resize(Index(position) + 1);
  keys_.at(Index(position)) = std::move(key);
}

}  // namespace identity
