/*
 * Writes a symbol as Encapsulated PostScript: a header whose bounding box is in points, then a
 * scale that lets every later coordinate be given in hundredths of a millimetre. A background
 * rectangle in the back colour follows, then one filled square path per dark module in the fore
 * colour. The fore colour is set once, after the background, and holds for every module.
 */
#include "tilvane2/output/VectorWriters.h"

#include <boost/format.hpp>

#include <cmath>

namespace tilvane2 {

namespace {

// 72 points an inch, over the 2540 hundredths of a millimetre in an inch.
constexpr float kHundredthsToPoints = 72.0f / 2540.0f;
constexpr float kColourScale = 1.0f / 256.0f; // 255 prints as 1.00

// The symbol's size in points, rounded up, in the single-precision order of the format.
// Clamped to the int range, which a symbol within the vector bounds never leaves.
int BoundingPoints(float extent) {
    // A width of 2540 hundredths of a millimetre gives 2540 * 72 / 1000 / 2.54 = 72 points.
    const float points = std::ceil(extent * 72.0f / 1000.0f / 2.54f);
    // Written this way so that NaN and negative sizes give 0.
    if (!(points > 0.0f)) {
        return 0;
    }
    // 2147483520 is the largest float below 2^31, so the conversion stays in range.
    return points < 2147483520.0f ? static_cast<int>(points) : 2147483520;
}

void SetColour(std::ostream& out, std::uint32_t rgb) {
    const auto component = [rgb](int shift) {
        return static_cast<float>((rgb >> shift) & 0xFF) * kColourScale;
    };
    out << boost::format("%.2f %.2f %.2f setrgbcolor\n") % component(16) % component(8) %
               component(0);
}

void WriteHeader(std::ostream& out, float width, float height, const char* creator,
                 const char* title) {
    out << "%!PS-Adobe-3.0 EPSF-3.0\n";
    if (creator) {
        // Each %% in the format prints one %, so the line starts with %%Creator:.
        out << boost::format("%%%%Creator: %s\n") % creator;
    }
    if (title) {
        out << boost::format("%%%%Title: %s\n") % title;
    }
    out << "%%Pages: 0\n";
    out << boost::format("%%%%BoundingBox: 0 0 %d %d\n") % BoundingPoints(width) %
               BoundingPoints(height);
    out << "%%EndComments\n";
    out << boost::format("%0.4g %0.4g scale\n") % kHundredthsToPoints % kHundredthsToPoints;
}

void WriteBackground(std::ostream& out, float width, float height, std::uint32_t back) {
    out << "newpath\n";
    SetColour(out, back);
    out << "0 0 moveto\n";
    out << boost::format("%0.2f 0 rlineto\n") % width;
    out << boost::format("0 %0.2f rlineto\n") % height;
    out << boost::format("-%0.2f 0 rlineto\n") % width;
    out << boost::format("0 -%0.2f rlineto\n") % height;
    out << "fill\n";
}

// From the module's top-left corner: right, down, left, up.
void WriteModule(std::ostream& out, float x, float y, float width, float height) {
    out << boost::format("%0.2f %0.2f moveto\n") % x % y;
    out << boost::format("%0.2f 0 rlineto\n") % width;
    out << boost::format("0 -%0.2f rlineto\n") % height;
    out << boost::format("-%0.2f 0 rlineto\n") % width;
    out << boost::format("0 %0.2f rlineto\n") % height;
    out << "fill\n";
}

} // namespace

std::int32_t WriteSymbolEps(const ModuleSource& modules, std::ostream& out, float moduleWidth,
                            float moduleHeight, std::uint32_t fore, std::uint32_t back,
                            const char* creator, const char* title) {
    const int rows = modules.GetRows();
    const int cols = modules.GetCols();
    const float width = static_cast<float>(cols) * moduleWidth;
    const float height = static_cast<float>(rows) * moduleHeight;
    WriteHeader(out, width, height, creator, title);
    WriteBackground(out, width, height, back);
    SetColour(out, fore);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (modules.GetModule(r, c)) {
                // PostScript's y grows upward, so the top edge of row r is height - r *
                // moduleHeight. With 10 rows of 50, row 0 spans 500 down to 450 and row 9 spans 50
                // down to 0.
                WriteModule(out, static_cast<float>(c) * moduleWidth,
                            height - static_cast<float>(r) * moduleHeight, moduleWidth,
                            moduleHeight);
            }
        }
    }
    out << "\nshowpage\n";
    return 0;
}

} // namespace tilvane2
