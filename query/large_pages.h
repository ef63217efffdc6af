// Large pages for the tool's tables, where the system has them.
#pragma once

#include <cstddef>

// Memory of size bytes, aligned to 16 bytes and, where it is large, to 2 MB; on Linux a large
// allocation is also advised onto 2 MB pages: a large list then costs a few hundred page faults
// instead of some twenty thousand, and its hash and sort miss the TLB far less. Elsewhere, or
// where the kernel does not take the advice, only the alignment differs. Released with
// releaseLargeMemory, given the same size.
unsigned char* largeMemory(size_t size);
void releaseLargeMemory(unsigned char* memory, size_t size);
