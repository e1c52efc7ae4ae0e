// A metafile device context: records the drawing calls as enhanced-metafile records, the way
// GDI records them, and keeps the bounds of what was drawn.
#pragma once

#include "EmfRecordWriter.h"
#include "GdiObjects.h"
#include "MetafileHandleTable.h"

#include <optional>
#include <string>
#include <vector>

namespace compat::detail {

class MetafileRecorder final : public DeviceContext {
public:
    // Without a frame, the header's frame is computed from the bounds of the drawing.
    MetafileRecorder(std::optional<RECT> frame, std::u16string description);

    // The previous mode; 0 for a mode the recorder cannot map (or a full metafile), which is
    // then not recorded.
    int SetMapMode(int mode);
    // False when nothing was recorded: the rectangle's extent does not fit the record, the
    // metafile is full, or the brush needs an index and the object table is full.
    bool FillRect(const RECT& rect, const SolidBrush& brush);
    // Records the deletion of a brush this metafile uses and frees its index.
    void ForgetBrush(const SolidBrush& brush);
    // The whole metafile: header, the records so far, end of file.
    std::vector<std::uint8_t> Close();

private:
    void AddBounds(const RECT& logicalBounds);

    std::optional<RECT> frame_;
    std::u16string description_;
    EmfRecordWriter records_;
    MetafileHandleTable handles_;
    std::optional<RECT> bounds_; // inclusive, in device pixels; none while nothing was drawn
};

} // namespace compat::detail
