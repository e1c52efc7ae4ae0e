// Writes the metafiles of the comparison cases, as the native recorder makes them, into the
// folder given, for the Windows build's test that sets them beside what GDI writes.
#include "Brackwell.h"
#include "MetafileCases.h"

#include "compat/metafile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const capitest::MetafileCase& c : capitest::kMetafileCases) {
        DataMatrixResult result = DataMatrixEncode2(c.data, c.sizeID);
        HENHMETAFILE metafile =
            result ? PaintDataMatrixImageEMF(result, c.moduleSize, c.dpi, c.fore, c.back) : nullptr;
        if (!metafile) {
            std::fprintf(stderr, "no metafile for case %s\n", c.name);
            return 1;
        }
        std::vector<BYTE> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
        GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
        DeleteEnhMetaFile(metafile);
        DestroyDataMatrixEncodeResult(result);
        std::ofstream(folder / capitest::MetafileFileName(c), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
