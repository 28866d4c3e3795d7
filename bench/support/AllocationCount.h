#pragma once
// Allocation counting for the benchmark programs: the global operator new is replaced (in
// AllocationCount.cpp) by one that counts, so a run shows whether a frame or a step
// allocates. Plain malloc (the GL driver) is not counted; a library with its own allocator
// hook (Bullet) can be pointed at CountedMalloc and CountedFree.
#include <cstddef>

namespace benchsupport {

// Allocations made so far in the process.
long Allocations();

void* CountedMalloc(std::size_t size);
void CountedFree(void* p);

}  // namespace benchsupport
