// The C interface's output read back by third-party readers, and its export table.
#include "CApiFixtures.h"

#include "support/ImageReaders.h"
#include "support/OracleCheck.h"

#include <set>
#include <sstream>

namespace {

using namespace capitest;

// A PNG painted at 4 pixels a module is parsed by a separate PNG reader and decoded by zxing back
// to the encoded bytes.
TEST_F(PaintFiles, RasterFileIsAPngThatDecodes) {
    ASSERT_EQ(
        PaintDataMatrixImageRaster(symbol.result, PathOf("a.png").c_str(), 4, kBlack, kWhite, 0),
        0);
    const imagereaders::PngFile png = imagereaders::ReadPng(dir.File("a.png"));
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_TRUE(testsupport::DecodedAs("zxing", oracle::decodeImageWithZxing(png.grey),
                                       BytesOf("Label 0042")));
}

// nm lists the library's defined dynamic symbols as address, type and name on each line; the set
// of names must equal the fourteen C calls, so an extra export or a missing call both fail.
TEST(CInterfaceLibrary, ExportsTheFourteenCallsAndNothingElse) {
    const imagereaders::CommandResult nm =
        imagereaders::RunCommand({"/usr/bin/nm", "-D", "--defined-only", BRACKWELL_LIBRARY_FILE});
    ASSERT_TRUE(nm.ok()) << nm.errors;
    // A set ignores the order in which nm prints the names.
    std::set<std::string> exported;
    std::istringstream lines(nm.output);
    for (std::string address, type, name; lines >> address >> type >> name;) {
        exported.insert(name);
    }
    const std::set<std::string> expected = {
        "DataMatrixEncode",
        "DataMatrixResultGetSizeID",
        "DataMatrixResultGetBarcodeString",
        "DestroyDataMatrixEncodeResult",
        "PaintDataMatrixImageRaster",
        "PaintDataMatrixImageVector",
        "PaintDataMatrixImageRaster2",
        "PaintDataMatrixImageVector2",
        "PaintDataMatrixImageEMF",
        "DataMatrixGetErrorMessage",
        "DataMatrixEncode2",
        "DataMatrixResultGetBarcodeString2",
        "PaintDataMatrixImageClipboard",
        "DataMatrixEncode2W",
    };
    EXPECT_EQ(exported, expected);
}

} // namespace
