/*
 * Writes a symbol as SVG text: an XML prologue and DOCTYPE, then an svg element sized cols ×
 * moduleWidth by rows × moduleHeight in the given unit. One background rect covers the whole area,
 * and one rect follows for each dark module in the foreground colour. Every line is flushed as
 * soon as it is written, and the writer always returns 0.
 */
#include "tilvane2/output/VectorWriters.h"

#include <cstdio>
#include <string>

namespace tilvane2 {

namespace {

void WriteLine(std::ostream& out, const char* text) {
    out << text << '\n';
    out.flush();
}

// Numbers print with at most six significant digits, so 0.5 with unit mm gives x="0.5mm". The
// colour keeps only the bits in kColourMask and prints as six hex digits.
void WriteRect(std::ostream& out, float x, float y, float width, float height, const char* unit,
               std::uint32_t colour) {
    const char* format = "<rect x=\"%0.6g%s\" y=\"%0.6g%s\" width=\"%0.6g%s\" height=\"%0.6g%s\" "
                         "style=\"fill:#%06x;\" />";
    const auto print = [&](char* buffer, std::size_t size) {
        return std::snprintf(buffer, size, format, static_cast<double>(x), unit,
                             static_cast<double>(y), unit, static_cast<double>(width), unit,
                             static_cast<double>(height), unit,
                             static_cast<unsigned>(colour & kColourMask));
    };
    // The first snprintf only measures. The string then holds exactly that many characters, and
    // the second call gets one more byte for its terminating NUL.
    std::string line(static_cast<std::size_t>(print(nullptr, 0)), '\0');
    print(line.data(), line.size() + 1);
    WriteLine(out, line.c_str());
}

} // namespace

std::int32_t WriteSymbolSvg(const ModuleSource& modules, std::ostream& out, float moduleWidth,
                            float moduleHeight, const char* unit, std::uint32_t fore,
                            std::uint32_t back) {
    const int rows = modules.GetRows();
    const int cols = modules.GetCols();
    const float width = static_cast<float>(cols) * moduleWidth;
    const float height = static_cast<float>(rows) * moduleHeight;
    if (!unit) {
        unit = "";
    }
    WriteLine(out, "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\" ?>");
    WriteLine(out, "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\" ");
    WriteLine(out, "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">");
    out << "<svg width=\"" << width << unit << "\" "
        << "height=\"" << height << unit << "\" version=\"1.1\" " << '\n';
    out.flush();
    WriteLine(out, "xmlns=\"http://www.w3.org/2000/svg\">");
    WriteRect(out, 0, 0, width, height, unit, back);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (modules.GetModule(r, c)) {
                WriteRect(out, static_cast<float>(c) * moduleWidth,
                          static_cast<float>(r) * moduleHeight, moduleWidth, moduleHeight, unit,
                          fore);
            }
        }
    }
    WriteLine(out, "</svg>");
    return 0;
}

} // namespace tilvane2
