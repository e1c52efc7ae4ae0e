// The preview's picture of a symbol: a PNG written by the encoder library into a memory stream
// and decoded from the stream's memory.
#pragma once

#include "Brackwell.h"

#include <QPixmap>

#include <cstdint>

// A null pixmap when nothing could be drawn (a module size of 0 writes no PNG).
QPixmap paintPreviewPicture(DataMatrixResult result, int modulePixels, std::uint32_t fore,
                            std::uint32_t back);
