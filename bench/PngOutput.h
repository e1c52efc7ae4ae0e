// The PNG row of the benchmark: a 144 x 144 symbol at 4 pixels a module written as PNG, by
// this project into a memory stream and by zint into a file on a memory file system; then our
// PNG and barcode string of that symbol beside the time of its encode.
#pragma once

namespace bench {

void RunPngOutput();

} // namespace bench
