// Large pages for the speller's tables, where the system has them.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace dict {

// Memory of size bytes, aligned to 16 bytes and, where it is large, to 2 MB; on Linux a large
// allocation is also advised onto 2 MB pages: a large list then costs a few hundred page faults
// instead of some twenty thousand, and its hash and sort miss the TLB far less. Elsewhere, or
// where the kernel does not take the advice, only the alignment differs. On Linux a block of
// 128 KiB or more is a mapping of its own, which goes back to the system when released.
// Released with releaseLargeMemory, given the same size.
unsigned char* largeMemory(size_t size);
void releaseLargeMemory(unsigned char* memory, size_t size);

// largeMemory with every byte 0. On Linux a large block comes zeroed from the system, and a page
// of it is made resident only when first written: a table sized for more slots than it fills
// holds the memory of those it fills.
unsigned char* zeroedLargeMemory(size_t size);

// A block of largeMemory that releases itself, for the speller's tables and scratch.
struct LargeFree {
    size_t size;
    void operator()(unsigned char* memory) const { releaseLargeMemory(memory, size); }
};
using LargeBlock = std::unique_ptr<unsigned char[], LargeFree>;
inline LargeBlock largeBlock(size_t size) {
    return LargeBlock(largeMemory(size), LargeFree{size});
}
inline LargeBlock zeroedLargeBlock(size_t size) {
    return LargeBlock(zeroedLargeMemory(size), LargeFree{size});
}

// Room for count values of T (a plain type: numbers, pointers, plain structs) in a block of
// largeMemory, for the arrays a load passes between its steps: each one's memory goes back to
// the system once the step after it is done with it. T's values are unset.
template <typename T>
struct LargeArray {
    LargeBlock block;
    T* values;
};
template <typename T>
LargeArray<T> largeArray(size_t count) {
    LargeBlock block = largeBlock(sizeof(T) * (count > 0 ? count : 1));
    T* const values = reinterpret_cast<T*>(block.get());
    return {std::move(block), values};
}

} // namespace dict
