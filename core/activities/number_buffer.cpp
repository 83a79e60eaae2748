#include "core/activities/number_buffer.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace identity {

NumberBuffer::NumberBuffer(NumberBuffer&& other) noexcept
    : numbers_(std::exchange(other.numbers_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

NumberBuffer& NumberBuffer::operator=(NumberBuffer&& other) noexcept {
  std::swap(numbers_, other.numbers_);
  std::swap(size_, other.size_);
  std::swap(capacity_, other.capacity_);
  return *this;
}

NumberBuffer::~NumberBuffer() { std::free(numbers_); }

void NumberBuffer::Grow() {
  const std::size_t capacity = capacity_ == 0 ? 1024 : capacity_ * 2;
  if (capacity > static_cast<std::size_t>(-1) / sizeof(double)) throw std::bad_alloc();
  void* grown = std::realloc(numbers_, capacity * sizeof(double));
  if (grown == nullptr) throw std::bad_alloc();
  numbers_ = static_cast<double*>(grown);
  capacity_ = capacity;
}

}  // namespace identity
