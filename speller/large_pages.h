// Large pages for the speller's tables, where the system has them.
#pragma once

#include <cstddef>
#include <memory>

namespace dict {

// Memory of size bytes, aligned to 16 bytes and, where it is large, to 2 MB; on Linux a large
// allocation is also advised onto 2 MB pages: a large list then costs a few hundred page faults
// instead of some twenty thousand, and its hash and sort miss the TLB far less. Elsewhere, or
// where the kernel does not take the advice, only the alignment differs. Released with
// releaseLargeMemory, given the same size.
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

} // namespace dict
