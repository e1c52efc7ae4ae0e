// Metafiles read by a real reader: emf2svg turns them into SVG paths.
#include "EmfReading.h"

#include "compat/metafile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// One filled rectangle from the SVG: its fill as the seven characters "#rrggbb" and its corners as
// the smallest and largest x and y of the path's four points.
struct Box {
    std::string fill;
    double left, top, right, bottom;
};

// The filled four-corner paths emf2svg writes for rectangles, in document order:
// <path style="fill:#rrggbb" d="M x,y L x,y L x,y L x,y Z" />
std::vector<Box> FilledBoxes(const std::string& svg) {
    static const std::string kFill = "<path style=\"fill:";
    static const std::string kPath = "d=\"";
    std::vector<Box> boxes;
    // Each search resumes one character past the last match, so every path with a fill style is
    // visited once, in document order.
    for (std::size_t at = svg.find(kFill); at != std::string::npos; at = svg.find(kFill, at + 1)) {
        const std::string fill = svg.substr(at + kFill.size(), 7);
        // The d attribute is looked for after the fill; if none follows, no later path can be
        // parsed, so the scan stops.
        const std::size_t path = svg.find(kPath, at);
        if (path == std::string::npos) {
            break;
        }
        double x[4], y[4];
        char end = 0;
        // Nine conversions mean four points plus the closing letter, and the space before %c skips
        // whitespace so the Z is read; a path with other commands or more points fails the count
        // or the letter.
        const int read = std::sscanf(svg.c_str() + path + kPath.size(),
                                     "M %lf,%lf L %lf,%lf L %lf,%lf L %lf,%lf %c", &x[0], &y[0],
                                     &x[1], &y[1], &x[2], &y[2], &x[3], &y[3], &end);
        if (read != 9 || end != 'Z') {
            continue; // not a rectangle
        }
        // Taking min and max makes the box independent of the order in which the four corners are
        // listed.
        boxes.push_back({fill, *std::min_element(x, x + 4), *std::min_element(y, y + 4),
                         *std::max_element(x, x + 4), *std::max_element(y, y + 4)});
    }
    return boxes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; a missing file gives an empty string, which then yields no
    // boxes.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class MetafileReaders : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep concurrent runs and different tests out of each
        // other's directories.
        directory_ = fs::path(::testing::TempDir()) /
                     ("compat-emf-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }

    std::string ToSvg(const std::vector<std::uint8_t>& bytes) {
        const fs::path emf = directory_ / "symbol.emf";
        const fs::path svg = directory_ / "symbol.svg";
        std::ofstream(emf, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Paths are single-quoted for the shell, and 2>&1 sends the converter's error output to
        // the test log.
        const std::string command =
            "emf2svg-conv -i '" + emf.string() + "' -o '" + svg.string() + "' 2>&1";
        // system returns 0 only when the converter exited successfully; on failure the command is
        // printed.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadFile(svg);
    }

    fs::path directory_;
};

// A 10 x 10 symbol of 50-unit modules: the background, the top-left module and the module in
// row 1, column 2, as the symbol painter draws them.
std::vector<std::uint8_t> RecordSymbol(COLORREF back, COLORREF fore) {
    const RECT frame{0, 0, 500, 500};
    // 0 to 500 frame units on each side, the span of ten 50-unit modules.
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, u"tilvane2\0matrixcode\0");
    // Under MM_HIMETRIC y grows upward, so the rectangles below run from 0 to negative y.
    SetMapMode(dc, MM_HIMETRIC);
    HBRUSH background = CreateSolidBrush(back);
    const RECT whole{0, 0, 500, -500};
    FillRect(dc, &whole, background);
    DeleteObject(background);
    HBRUSH dark = CreateSolidBrush(fore);
    const RECT topLeft{0, 0, 50, -50};
    // Column 2 spans x 100 to 150 and row 1 spans y -50 to -100.
    const RECT rowOneColumnTwo{100, -50, 150, -100};
    FillRect(dc, &topLeft, dark);
    FillRect(dc, &rowOneColumnTwo, dark);
    DeleteObject(dark);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    std::vector<std::uint8_t> bytes = compat::testing::BitsOf(metafile);
    DeleteEnhMetaFile(metafile);
    return bytes;
}

TEST_F(MetafileReaders, Emf2SvgDrawsTheRectanglesInPlaceAndColour) {
    const std::vector<Box> boxes =
        FilledBoxes(ToSvg(RecordSymbol(RGB(0xFF, 0xEE, 0x00), RGB(0x12, 0x34, 0x56))));
    // The background is written first, then the two modules in drawing order.
    ASSERT_EQ(boxes.size(), 3u);
    const Box& background = boxes[0];
    EXPECT_EQ(background.fill, "#ffee00");
    ASSERT_GT(background.right - background.left, 0);
    ASSERT_GT(background.bottom - background.top, 0);

    // Module corners as fractions of the background, row 0 at the top.
    struct Expected {
        double left, top, right, bottom;
    };
    // The second module's left edge is 100 / 500 = 0.2 of the background and its top 50 / 500 =
    // 0.1; SVG y grows downward, so row 0 is at the top.
    const Expected modules[] = {{0.0, 0.0, 0.1, 0.1}, {0.2, 0.1, 0.3, 0.2}};
    for (int i = 0; i < 2; ++i) {
        const Box& box = boxes[1 + i];
        EXPECT_EQ(box.fill, "#123456");
        const double width = background.right - background.left;
        const double height = background.bottom - background.top;
        EXPECT_NEAR((box.left - background.left) / width, modules[i].left, 1e-3) << i;
        EXPECT_NEAR((box.right - background.left) / width, modules[i].right, 1e-3) << i;
        EXPECT_NEAR((box.top - background.top) / height, modules[i].top, 1e-3) << i;
        EXPECT_NEAR((box.bottom - background.top) / height, modules[i].bottom, 1e-3) << i;
    }
}

} // namespace
