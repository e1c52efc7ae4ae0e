// The exports: every file is what the library's writer gives for the same matrix, and a failed
// or refused export leaves no file behind.
#include "EmfReading.h"
#include "OutputFiles.h"
#include "support/PngReader.h"
#include "tilvane2/output/ModuleSnapping.h"
#include "tilvane2/output/RasterWriters.h"
#include "tilvane2/output/SymbolMetafile.h"
#include "tilvane2/output/VectorWriters.h"

#include <objsafe.h>

#include <sstream>

namespace {

namespace fs = std::filesystem;

// Colours as 0x00RRGGBB, the order the library's writers take; the control's OLE_COLOR 0xFF, in
// 0x00BBGGRR order, is the same red.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

// Runs one library writer into a string stream, expects it to return 0, and gives its bytes for
// comparison with the exported file.
template <class Write> std::vector<std::uint8_t> CoreBytes(Write write) {
    std::ostringstream out;
    EXPECT_EQ(0, write(out));
    return BytesOf(out.str());
}

// imageType picks the format, pixels is pixels per module, fore is the control's ForeColor and
// foreRgb the same colour as the writer takes it.
struct RasterCase {
    LONG imageType;
    LONG pixels;
    OLE_COLOR fore;
    std::uint32_t foreRgb;
};

class ExportRasterTest : public OutputTest, public ::testing::WithParamInterface<RasterCase> {};

TEST_P(ExportRasterTest, WritesTheLibrarysPicture) {
    const RasterCase c = GetParam();
    ASSERT_EQ(S_OK, control_->put_ForeColor(c.fore));
    const fs::path path = File(L"symbol.img");
    ASSERT_EQ(S_OK, ExportRaster(path, c.pixels, c.imageType));
    const tilvane2::ModuleMatrix m = MatrixOf("Orrinet 14");
    // Type 0 is compared with PNG output and every other type here (4, 1, -1) with BMP output.
    if (c.imageType == 0) {
        const auto expected = CoreBytes([&](std::ostream& out) {
            return tilvane2::WriteSymbolPng(m.Source(), out, c.pixels, c.pixels, c.foreRgb, kWhite);
        });
        // tIME chunks hold the time of writing, so both sides drop them before comparing.
        EXPECT_EQ(imagereaders::WithoutPngChunks(expected, "tIME"),
                  imagereaders::WithoutPngChunks(BytesOf(path), "tIME"));
    } else {
        const auto expected = CoreBytes([&](std::ostream& out) {
            return tilvane2::WriteSymbolBmp(m.Source(), out, c.pixels, c.pixels, c.foreRgb, kWhite);
        });
        EXPECT_EQ(expected, BytesOf(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Types, ExportRasterTest,
                         ::testing::Values(RasterCase{0, 4, 0, kBlack},
                                           RasterCase{0, 1, 0xFF, kRed},
                                           RasterCase{4, 4, 0, kBlack},
                                           RasterCase{1, 3, 0xFF, kRed},
                                           RasterCase{-1, 2, 0, kBlack}));

struct VectorCase {
    LONG imageType;
    const wchar_t* moduleWidth;
    LONG dpi;
};

class ExportVectorTest : public OutputTest, public ::testing::WithParamInterface<VectorCase> {};

TEST_P(ExportVectorTest, WritesTheLibrarysDocument) {
    const VectorCase c = GetParam();
    ASSERT_EQ(S_OK, PutModuleWidth(c.moduleWidth));
    ASSERT_EQ(S_OK, control_->put_TargetDPI(c.dpi));
    ASSERT_EQ(S_OK, control_->put_ForeColor(0xFF));
    const fs::path path = File(L"symbol.vec");
    ASSERT_EQ(S_OK, ExportVector(path, c.imageType));

    const tilvane2::ModuleMatrix m = MatrixOf("Orrinet 14");
    // _wtoi reads the leading number, 50 or 51, and stops at the unit.
    const int size = _wtoi(c.moduleWidth);
    const float step = static_cast<float>(tilvane2::SnapModuleSize(size, c.dpi));
    const auto expected = CoreBytes([&](std::ostream& out) {
        switch (c.imageType) {
        case 1:
            // The snapped step is in hundredths of a millimetre, so 0.01 times it gives
            // millimetres: a step of 50 is 0.5 mm.
            return tilvane2::WriteSymbolSvg(m.Source(), out, step * 0.01f, step * 0.01f, "mm", kRed,
                                            kWhite);
        case 2:
            // EMF gets the unsnapped size and the dpi, because the library's EMF writer snaps on
            // its own.
            return tilvane2::WriteSymbolEmf(m.Source(), out, size, size, c.dpi, kRed, kWhite);
        default:
            // EPS takes the snapped step without scaling.
            return tilvane2::WriteSymbolEps(m.Source(), out, step, step, kRed, kWhite, "Runeplate",
                                            nullptr);
        }
    });
    EXPECT_EQ(expected, BytesOf(path));
}

// The widths and dpi values include pairs where snapping changes the step, so a missing or doubled
// snap shows as a byte difference.
INSTANTIATE_TEST_SUITE_P(
    Types, ExportVectorTest,
    ::testing::Values(VectorCase{1, L"50 hm", 600}, VectorCase{1, L"50 hm", 96},
                      VectorCase{2, L"50 hm", 600}, VectorCase{2, L"51 hm", 2400},
                      VectorCase{3, L"50 hm", 600}, VectorCase{3, L"51 hm", 254}));

TEST_F(OutputTest, EpsNamesRuneplateAndHasNoTitle) {
    const fs::path path = File(L"symbol.eps");
    ASSERT_EQ(S_OK, ExportVector(path, 3));
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // The creator sits on the second line, after the first header line.
    EXPECT_EQ("%%Creator: Runeplate", second);
    const std::vector<std::uint8_t> bytes = BytesOf(path);
    EXPECT_EQ(std::string::npos, std::string(bytes.begin(), bytes.end()).find("%%Title"));
}

// The control snaps once: 51 at 2400 dpi is 48 pixels, a step of 50; the library's own EMF
// export snaps that 50 again, to 49.
TEST_F(OutputTest, EmfIsSnappedOnce) {
    ASSERT_EQ(S_OK, PutModuleWidth(L"51 hm"));
    ASSERT_EQ(S_OK, control_->put_TargetDPI(2400));
    const fs::path path = File(L"symbol.emf");
    ASSERT_EQ(S_OK, ExportVector(path, 2));
    const tilvane2::ModuleMatrix m = MatrixOf("Orrinet 14");
    const RECT frame = compat::testing::RectAt(BytesOf(path), compat::testing::header::kFrame);
    // A frame of cols * 50 by rows * 50 shows the step was snapped once; a second snap would give
    // 49.
    EXPECT_EQ((RECT{0, 0, m.cols * 50, m.rows * 50}), frame);
    EXPECT_EQ(49, tilvane2::SnapModuleSize(50, 2400));
}

TEST_F(OutputTest, UnknownVectorTypeLeavesFilesAlone) {
    const fs::path kept = File(L"kept.svg");
    std::ofstream(kept) << "before";
    // 0 and 4 are raster types and 5 and -1 are unknown; none is a vector type.
    for (LONG type : {0, 4, 5, -1}) {
        EXPECT_EQ(E_FAIL, ExportVector(kept, type)) << type;
        // The existing file keeps its bytes and the new name is never created.
        EXPECT_EQ(BytesOf(std::string("before")), BytesOf(kept)) << type;
        EXPECT_EQ(E_FAIL, ExportVector(File(L"new.svg"), type)) << type;
        EXPECT_FALSE(fs::exists(File(L"new.svg"))) << type;
    }
}

TEST_F(OutputTest, PixelsPerModuleOutOfBoundsWritesNothing) {
    for (LONG type : {0, 4}) {
        // Zero, negatives, both LONG limits and a large value must all be refused before any file
        // appears.
        for (LONG pixels : {0L, -1L, -2147483647L - 1, 100000L, 2147483647L}) {
            EXPECT_EQ(E_INVALIDARG, ExportRaster(File(L"p.img"), pixels, type)) << pixels;
            EXPECT_FALSE(fs::exists(File(L"p.img"))) << pixels;
        }
    }
}

TEST_F(OutputTest, NamesThatOpenNoFileFail) {
    const fs::path missing = File(L"no such folder") / L"symbol.out";
    for (LONG type : {0, 4}) {
        EXPECT_EQ(E_FAIL, ExportRaster(missing, 2, type));
        // A null name fails like any name that opens no file.
        EXPECT_EQ(E_FAIL, control_->ExportImageRaster(nullptr, 2, type));
        EXPECT_EQ(E_FAIL, ExportRaster(L"", 2, type));
    }
    for (LONG type : {1, 2, 3}) {
        EXPECT_EQ(E_FAIL, ExportVector(missing, type));
        EXPECT_EQ(E_FAIL, control_->ExportImageVector(nullptr, type));
        EXPECT_EQ(E_FAIL, ExportVector(L"", type));
    }
    // The failing exports must not create the missing folder.
    EXPECT_FALSE(fs::exists(missing.parent_path()));
}

// A device that opens but takes no byte: a write that fails midway. Under Wine drive Z: is the
// root of the machine it runs on.
TEST_F(OutputTest, WriteFailingMidwayFails) {
    const fs::path full(L"Z:\\dev\\full");
    // Opening the device first decides whether this machine can run the test.
    std::FILE* device = _wfopen(full.c_str(), L"wb");
    if (device == nullptr) {
        GTEST_SKIP() << "no full device on this machine";
    }
    std::fclose(device);
    for (LONG type : {0, 4}) {
        EXPECT_EQ(E_FAIL, ExportRaster(full, 4, type)) << type;
    }
    for (LONG type : {1, 2, 3}) {
        EXPECT_EQ(E_FAIL, ExportVector(full, type)) << type;
    }
}

// A name the ANSI code page cannot write is used as it stands, not as its lossy conversion.
TEST_F(OutputTest, FileNameIsUsedAsWritten) {
    // Characters outside the ANSI code page, so a converted name would differ from this one.
    const std::wstring name = L"\u03A9\u6F22-symbol";
    for (LONG type : {0, 4}) {
        ASSERT_EQ(S_OK, ExportRaster(File(name + L".img"), 2, type));
    }
    for (LONG type : {1, 2, 3}) {
        ASSERT_EQ(S_OK, ExportVector(File(name + L".vec" + std::to_wstring(type)), type));
    }
    int found = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        EXPECT_EQ(name, entry.path().stem().wstring());
        ++found;
    }
    EXPECT_EQ(4, found); // .img twice under one name, then three vector files
}

TEST_F(OutputTest, UntrustedCallerGetsNoFile) {
    IObjectSafety* safety = Query<IObjectSafety>(IID_IObjectSafety);
    // Once IDispatch is marked for untrusted callers, every export is refused, even the unknown
    // type 5, so denial comes before the type check.
    ASSERT_EQ(S_OK,
              safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                                INTERFACESAFE_FOR_UNTRUSTED_CALLER));
    safety->Release();
    for (LONG type : {0, 4}) {
        EXPECT_EQ(E_ACCESSDENIED, ExportRaster(File(L"denied"), 2, type));
    }
    for (LONG type : {1, 2, 3, 5}) {
        EXPECT_EQ(E_ACCESSDENIED, ExportVector(File(L"denied"), type));
    }
    EXPECT_FALSE(fs::exists(File(L"denied")));
}

// The five files for the native readers, which render and decode them after the Windows tests.
TEST_F(OutputTest, ExportsForTheNativeReaders) {
    const fs::path folder(ORRINET_CAPTURE_DIR);
    fs::create_directories(folder);
    const auto expect = [&](const std::wstring& name) {
        // Each export gets a text file beside it with the text it must decode to.
        std::ofstream(folder / (name + L".txt"), std::ios::binary) << "Orrinet 14";
        return folder / name;
    };
    EXPECT_EQ(S_OK, ExportRaster(expect(L"export-png").replace_extension(L".png"), 4, 0));
    EXPECT_EQ(S_OK, ExportRaster(expect(L"export-bmp").replace_extension(L".bmp"), 4, 4));
    EXPECT_EQ(S_OK, ExportVector(expect(L"export-svg").replace_extension(L".svg"), 1));
    EXPECT_EQ(S_OK, ExportVector(expect(L"export-emf").replace_extension(L".emf"), 2));
    EXPECT_EQ(S_OK, ExportVector(expect(L"export-eps").replace_extension(L".eps"), 3));
}

// After a refused Text the exports encode again and write the previous symbol.
TEST_F(OutputTest, RefusedTextKeepsThePreviousSymbol) {
    // "12" fits the 10 x 10 size set next, and the long text does not, so the later refusal leaves
    // "12" as the symbol.
    ASSERT_EQ(S_OK, PutText(L"12"));
    ASSERT_EQ(S_OK, control_->put_SizeID(0x8000)); // exactly 10 x 10
    EXPECT_NE(S_OK, PutText(L"this text is far too long for ten by ten"));
    ASSERT_EQ(S_OK, ExportRaster(File(L"small.bmp"), 1, 4));
    // The expected picture is encoded from "12" at the same size ID, with 1 pixel per module and
    // black on white.
    const tilvane2::ModuleMatrix m = MatrixOf("12", 0x8000);
    const auto expected = CoreBytes([&](std::ostream& out) {
        return tilvane2::WriteSymbolBmp(m.Source(), out, 1, 1, kBlack, kWhite);
    });
    EXPECT_EQ(expected, BytesOf(File(L"small.bmp")));
}

} // namespace
