#pragma once

#include <cstddef>
#include <span>

namespace identity {

// A column's numbers as they are read: one double each, in a block that grows by realloc, which
// moves a large block's pages instead of copying them, so that a column of 10^7 numbers never holds
// a second copy of itself while it grows, as a std::vector's doubling would.
class NumberBuffer {
 public:
  NumberBuffer() = default;
  NumberBuffer(NumberBuffer&& other) noexcept;
  NumberBuffer& operator=(NumberBuffer&& other) noexcept;
  NumberBuffer(const NumberBuffer&) = delete;
  NumberBuffer& operator=(const NumberBuffer&) = delete;
  ~NumberBuffer();

  void push_back(double number) {
    if (size_ == capacity_) Grow();
    numbers_[size_++] = number;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  double* begin() { return numbers_; }
  double* end() { return numbers_ + size_; }
  const double* begin() const { return numbers_; }
  const double* end() const { return numbers_ + size_; }
  double front() const { return numbers_[0]; }
  double back() const { return numbers_[size_ - 1]; }
  operator std::span<const double>() const { return {numbers_, size_}; }

 private:
  void Grow();

  double* numbers_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace identity
