// The metafiles that GDI records for the library's calls, set beside what the native build's
// recorder writes for the same symbols (the folder named by BRACKWELL_EMF_REFERENCE). They must
// agree record by record; only the header's fields that describe the reference device, and
// the device-pixel bounds worked out through it, may differ.
#include "Brackwell.h"

#include "../MetafileCases.h"
#include "EmfReading.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using compat::testing::Uint32At;
namespace header = compat::testing::header;

// Header fields that depend on the reference device: offset, size, name.
struct HeaderField {
    std::size_t offset;
    std::size_t size;
    const char* name;
};
constexpr HeaderField kDeviceFields[] = {
    {header::kBounds, 16, "rclBounds"},
    {header::kDevice, 8, "szlDevice"},
    {header::kMillimetres, 8, "szlMillimeters"},
    {header::kMicrometres, 8, "szlMicrometers"},
};

Bytes GdiMetafile(const capitest::MetafileCase& c) {
    DataMatrixResult result = DataMatrixEncode2(c.data, c.sizeID);
    if (!result) {
        return {};
    }
    HENHMETAFILE metafile = PaintDataMatrixImageEMF(result, c.moduleSize, c.dpi, c.fore, c.back);
    DestroyDataMatrixEncodeResult(result);
    if (!metafile) {
        return {};
    }
    Bytes bytes = compat::testing::BitsOf(metafile);
    DeleteEnhMetaFile(metafile);
    return bytes;
}

bool IsDeviceField(std::size_t offset) {
    for (const HeaderField& field : kDeviceFields) {
        if (offset >= field.offset && offset < field.offset + field.size) {
            return true;
        }
    }
    return false;
}

// Empty when the two agree apart from the device fields; else where they part.
std::string Disagreement(const Bytes& gdi, const Bytes& ours) {
    std::size_t at = 0;
    for (int record = 0; at + 8 <= gdi.size() && at + 8 <= ours.size(); ++record) {
        const std::uint32_t type = Uint32At(gdi, at);
        const std::uint32_t size = Uint32At(gdi, at + 4);
        if (type != Uint32At(ours, at) || size != Uint32At(ours, at + 4) || size < 8 ||
            at + size > gdi.size() || at + size > ours.size()) {
            std::ostringstream why;
            why << "record " << record << ": GDI type " << type << " size " << size
                << ", ours type " << Uint32At(ours, at) << " size " << Uint32At(ours, at + 4);
            return why.str();
        }
        for (std::size_t i = 0; i < size; ++i) {
            if (gdi[at + i] != ours[at + i] && !(record == 0 && IsDeviceField(i))) {
                std::ostringstream why;
                why << "record " << record << " (type " << type << ") differs at byte " << i;
                return why.str();
            }
        }
        at += size;
    }
    return gdi.size() == ours.size() ? std::string() : "the two differ in length";
}

// Reported so the run shows which device fields GDI filled in differently.
void RecordDeviceFields(const Bytes& gdi, const Bytes& ours) {
    for (const HeaderField& field : kDeviceFields) {
        if (std::memcmp(gdi.data() + field.offset, ours.data() + field.offset, field.size)) {
            ::testing::Test::RecordProperty(field.name, "differs");
        }
    }
}

TEST(GdiMetafile, AgreesWithTheNativeRecorder) {
    const char* folder = std::getenv("BRACKWELL_EMF_REFERENCE");
    ASSERT_NE(folder, nullptr) << "BRACKWELL_EMF_REFERENCE names no folder";
    for (const capitest::MetafileCase& c : capitest::kMetafileCases) {
        const auto reference = imagereaders::ReadFileBytes(std::filesystem::path(folder) /
                                                           capitest::MetafileFileName(c));
        ASSERT_TRUE(reference.has_value()) << "no reference for " << c.name;
        const Bytes gdi = GdiMetafile(c);
        ASSERT_GE(gdi.size(), 108u) << c.name;
        ASSERT_GE(reference->size(), 108u) << c.name;
        EXPECT_EQ(Disagreement(gdi, *reference), "") << c.name;
        RecordDeviceFields(gdi, *reference);
    }
}

} // namespace
