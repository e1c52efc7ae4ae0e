// The names of the 30 symbol sizes, rows x columns, indexed by size id: the squares 10 x 10 to
// 144 x 144, then the rectangles 8 x 18 to 16 x 48.
#pragma once

constexpr int kSizeCount = 30;
extern const char* const kSizeNames[kSizeCount];
