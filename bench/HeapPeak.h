// The peak of heap bytes in use over a stretch of code, counted by this program's own
// malloc family, which forwards to the C library's.
#pragma once

#include <cstddef>

namespace bench {

void StartHeapPeak();
// The highest number of heap bytes in use since StartHeapPeak, above the level at the start.
std::size_t HeapPeakSinceStart();

} // namespace bench
