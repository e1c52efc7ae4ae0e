/*
 * Checks the vector writers' output directly: SVG and EPS text is split into lines and compared
 * with exact headers and with one shape per dark module in row-major order, while EMF is checked
 * through the frame rectangle in its header. The SmallSymbol fixture supplies pattern,
 * DarkModules() and Vector(type, moduleSize, dpi[, colour]), and most tests ask for a module size
 * of 51 at 600 or 2400 dpi, which snaps to 0.5 mm. SnapModuleSize is tested alone against a table
 * of sizes and resolutions. The last test checks that unsupported image types and coordinates too
 * large for 32 bits give kPictureNotMade and leave the stream empty.
 */
#include "tilvane2/output/VectorWriters.h"
#include "tilvane2/output/ModuleSnapping.h"

#include "EmfReading.h"
#include "support/SmallSymbol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

using testsupport::kBlack;
using testsupport::kWhite;
using testsupport::SmallSymbol;

// Splits on '\n' with getline, so a final newline adds no empty last line but an empty line inside
// the text is kept; the EPS tests count on that blank line before showpage.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ModuleSnapping, FollowsTheDoubleArithmeticOfTheRule) {
    struct Case {
        int size, dpi, step;
    };
    // Each row is a size in hundredths of a millimetre, a resolution and the expected step. The
    // numbers agree with truncating both ways: 51 at 600 dpi is 0.51 × 600 / 25.4 ≈ 12.05, so 12
    // pixels, and 12 pixels is 12 × 25.4 / 600 = 0.508 mm, kept as 50.
    const Case cases[] = {
        {51, 600, 50},                // 12 pixels
        {51, 2400, 50},               // 48 pixels
        {50, 2400, 49},               // 47 pixels: a second snap shrinks the step again
        {0, 600, 4},                  // at least one pixel
        {-30, 600, 4},                //
        {2159, 60, 2158},             // 51 pixels; the exact quotient would be 2159
        {1000000000, 600, 999999998}, // the product overflows 32 bits
        {51, 0, 51},                  // no device grid: the size is kept
        {0, 2541, 1},                 // one pixel is less than a hundredth: the step is one
        {0, 4800, 1},                 //
        {INT32_MIN, INT32_MAX, 1},    //
        {0, -5, 1},                   //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tilvane2::SnapModuleSize(c.size, c.dpi), c.step)
            << c.size << " at " << c.dpi << " dpi";
    }
}

TEST_F(SmallSymbol, SvgDocumentInMillimetres) {
    const std::vector<std::string> lines = LinesOf(Vector(tilvane2::kImageSvg, 51, 600));
    // The seven fixed lines are the XML declaration, two DOCTYPE lines, two lines of the svg tag,
    // the white background rectangle and the closing tag; each dark module adds one rectangle
    // line.
    ASSERT_EQ(lines.size(), 7u + DarkModules());
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\" ?>");
    EXPECT_EQ(lines[1], "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\" ");
    EXPECT_EQ(lines[2], "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">");
    // 5 mm is the ten modules of 0.5 mm across the fixture's symbol.
    EXPECT_EQ(lines[3], "<svg width=\"5mm\" height=\"5mm\" version=\"1.1\" ");
    EXPECT_EQ(lines[4], "xmlns=\"http://www.w3.org/2000/svg\">");
    EXPECT_EQ(lines[5], "<rect x=\"0mm\" y=\"0mm\" width=\"5mm\" height=\"5mm\" "
                        "style=\"fill:#ffffff;\" />");
    // The first dark rectangle sits at the origin, so the pattern's top-left module is dark.
    EXPECT_EQ(lines[6], "<rect x=\"0mm\" y=\"0mm\" width=\"0.5mm\" height=\"0.5mm\" "
                        "style=\"fill:#000000;\" />");
    EXPECT_EQ(lines.back(), "</svg>");
}

TEST_F(SmallSymbol, SvgHasOneRectanglePerDarkModuleInReadingOrder) {
    const std::vector<std::string> lines = LinesOf(Vector(tilvane2::kImageSvg, 51, 600));
    // Module rectangles begin just after the background rectangle at index 5.
    std::size_t next = 6;
    for (int r = 0; r < pattern->GetRows(); ++r) {
        for (int c = 0; c < pattern->GetCols(); ++c) {
            if (!pattern->GetModule(r, c)) {
                continue;
            }
            char expected[200];
            // %g drops trailing zeros, giving "0mm" and "4.5mm", the same form the writer uses.
            std::snprintf(expected, sizeof expected,
                          "<rect x=\"%gmm\" y=\"%gmm\" width=\"0.5mm\" height=\"0.5mm\" "
                          "style=\"fill:#000000;\" />",
                          c * 0.5, r * 0.5);
            ASSERT_LT(next, lines.size());
            EXPECT_EQ(lines[next++], expected) << "module " << r << ", " << c;
        }
    }
    EXPECT_EQ(lines[next], "</svg>");
}

TEST_F(SmallSymbol, EpsDocumentInHundredthsOfAMillimetre) {
    const std::vector<std::string> lines = LinesOf(Vector(tilvane2::kImageEps, 51, 600));
    // The 0.02835 scale turns hundredths of a millimetre into points (72 / 2540), so 500.00 is the
    // 5 mm side and the bounding box is 15 whole points. Each module path starts at its top-left
    // corner, because PostScript's y axis points up, then goes right, down, left and up.
    const std::vector<std::string> head = {"%!PS-Adobe-3.0 EPSF-3.0",
                                           "%%Creator: Veltrin-tilvane",
                                           "%%Pages: 0",
                                           "%%BoundingBox: 0 0 15 15",
                                           "%%EndComments",
                                           "0.02835 0.02835 scale",
                                           "newpath",
                                           "1.00 1.00 1.00 setrgbcolor",
                                           "0 0 moveto",
                                           "500.00 0 rlineto",
                                           "0 500.00 rlineto",
                                           "-500.00 0 rlineto",
                                           "0 -500.00 rlineto",
                                           "fill",
                                           "0.00 0.00 0.00 setrgbcolor",
                                           "0.00 500.00 moveto",
                                           "50.00 0 rlineto",
                                           "0 -50.00 rlineto",
                                           "-50.00 0 rlineto",
                                           "0 50.00 rlineto",
                                           "fill"};
    // Fifteen lines come before the first module path (comments, scale, background path and the
    // dark colour); each dark module takes six (moveto, four rlineto, fill), and the blank line
    // and showpage close the file.
    ASSERT_EQ(lines.size(), 15u + 6u * DarkModules() + 2u);
    for (std::size_t i = 0; i < head.size(); ++i) {
        EXPECT_EQ(lines[i], head[i]) << "line " << i;
    }
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), "showpage");
}

TEST_F(SmallSymbol, EpsModulePathsStartAtEachDarkModulesTopLeftCorner) {
    const std::vector<std::string> lines = LinesOf(Vector(tilvane2::kImageEps, 51, 600));
    std::size_t next = 15;
    for (int r = 0; r < pattern->GetRows(); ++r) {
        for (int c = 0; c < pattern->GetCols(); ++c) {
            if (pattern->GetModule(r, c)) {
                char expected[64];
                // PostScript's y grows upward, so row r's top edge is 500 minus 50 per row: row 0
                // starts at 500.00 and row 9 at 50.00.
                std::snprintf(expected, sizeof expected, "%.2f %.2f moveto", c * 50.0,
                              500.0 - r * 50.0);
                ASSERT_LT(next, lines.size());
                EXPECT_EQ(lines[next], expected) << "module " << r << ", " << c;
                next += 6;
            }
        }
    }
}

TEST_F(SmallSymbol, GreyIsHalfInEpsAndItsOwnHexInSvg) {
    // A channel of 0x80 is 128 / 255 ≈ 0.502, which the EPS writer prints to two places as 0.50.
    const std::string eps = Vector(tilvane2::kImageEps, 51, 600, 0x808080);
    EXPECT_NE(eps.find("\n0.50 0.50 0.50 setrgbcolor\n"), std::string::npos);
    const std::string svg = Vector(tilvane2::kImageSvg, 51, 600, 0xFF808080);
    EXPECT_NE(svg.find("style=\"fill:#808080;\""), std::string::npos);
}

TEST_F(SmallSymbol, EpsWithoutCreatorOrTitleLeavesTheirLinesOut) {
    std::ostringstream out;
    tilvane2::WriteSymbolEps(pattern, out, 50.0f, 50.0f, kBlack, kWhite, nullptr, "Label 7");
    const std::vector<std::string> lines = LinesOf(out.str());
    EXPECT_EQ(lines[1], "%%Title: Label 7");
    EXPECT_EQ(lines[2], "%%Pages: 0");
}

TEST_F(SmallSymbol, HighResolutionSnapsSvgAndEpsOnceAndEmfTwice) {
    // At 2400 dpi 51 snaps to 50, so SVG and EPS keep 5 mm. The EMF frame right edge of 490
    // hundredths of a millimetre is ten modules of 49, the step that snapping 50 again at 2400 dpi
    // gives in the table above.
    EXPECT_NE(Vector(tilvane2::kImageSvg, 51, 2400).find("<svg width=\"5mm\""), std::string::npos);
    EXPECT_NE(Vector(tilvane2::kImageEps, 51, 2400).find("\n500.00 0 rlineto\n"),
              std::string::npos);
    const std::vector<std::uint8_t> emf =
        testsupport::BytesOf(Vector(tilvane2::kImageEmf, 51, 2400));
    // The EMF header's frame rectangle ends at byte 40 (type, size, bounds, then frame), so
    // shorter output cannot hold it.
    ASSERT_GE(emf.size(), 40u);
    EXPECT_EQ(compat::testing::RectAt(emf, compat::testing::header::kFrame).right, 490);
}

// The symbol's width in the SVG's opening tag is never 0mm.
TEST_F(SmallSymbol, StepsBelowAHundredthAreOne) {
    // A size of 0 snaps to a step of 1 at these resolutions, so ten modules are 0.1 mm wide.
    for (const int dpi : {2541, 4800, INT32_MAX}) {
        EXPECT_NE(Vector(tilvane2::kImageSvg, 0, dpi).find("<svg width=\"0.1mm\""),
                  std::string::npos)
            << dpi << " dpi";
    }
}

TEST_F(SmallSymbol, PicturesThatCannotBeMadeAreRefusedWithNothingWritten) {
    struct Case {
        int imageType, moduleSize;
    };
    // Ten modules of 300000000 reach 3000000000, past the 2147483647 that a signed 32-bit
    // coordinate holds.
    const Case cases[] = {
        {0, 51},        {4, 51},        {5, 51},        {-1, 51}, // raster and unknown types
        {1, 300000000}, {2, 300000000}, {3, 300000000},           // coordinates beyond 32 bits
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(tilvane2::WriteVectorImage(
                      tilvane2::VectorPaintOptions(c.moduleSize, c.moduleSize, 600, kBlack, kWhite),
                      pattern, c.imageType, out),
                  tilvane2::kPictureNotMade)
            << "image type " << c.imageType << ", module " << c.moduleSize;
        // A refusal must write nothing, not a partial document.
        EXPECT_EQ(out.str(), "") << "image type " << c.imageType;
    }
}

} // namespace
