// The preview rows of the benchmark: what Quillery does on every keystroke (encode, PNG into a
// memory stream, PNG decoded into a pixmap), for a short label and for the largest symbol.
#pragma once

namespace bench {

void RunPreviewRefresh();

} // namespace bench
