#pragma once

#include <span>

namespace identity {

// Sorts finite numbers in place, into the order std::sort gives (-0 before 0, which compare
// equal), by their bytes from the most significant down: a column of 10^7 activities sorts in a
// few passes over its memory and with no second copy of it, where comparison sorting takes most of
// the time of reading the column.
void SortNumbers(std::span<double> numbers);

}  // namespace identity
