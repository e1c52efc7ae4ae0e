#include "tilvane2/dmtxencode/SymbolPacker.h"

#include "tilvane2/dmtxencode/ModuleLayout.h"
#include "tilvane2/dmtxencode/ReedSolomon.h"
#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <algorithm>

namespace tilvane2::dmtxencode {

SymbolPacker::SymbolPacker(std::uint8_t* codewords, int sizeId) : sizeId_(sizeId) {
    const SymbolAttributes& s = SymbolRecord(sizeId);
    rows_ = s.symbolRows;
    cols_ = s.symbolCols;
    AddErrorCorrection(codewords, s.dataCodewords, s.dataPerBlock, s.ecPerBlock);

    std::uint8_t stream[kLayoutStreamSize];
    std::copy(codewords, codewords + s.dataCodewords + s.ecCodewords, stream);
    stream[kLayoutLightByte] = 0x00;
    stream[kLayoutDarkByte] = 0xFF;
    const std::vector<std::int32_t>& layout = ModuleLayoutFor(sizeId);
    modules_.reset(new std::uint8_t[layout.size()]); // every module is written below
    for (std::size_t i = 0; i < layout.size(); ++i) {
        modules_[i] = (stream[layout[i] >> 3] >> (layout[i] & 7)) & 1;
    }
}

void SymbolPacker::StoreCodewords(const std::uint8_t* codewords, int count) {
    codewords_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(count > 0 ? count : 0));
    std::copy(codewords, codewords + count, codewords_.get());
    codewordCount_ = count;
}

const InterfaceMapEntry* SymbolPacker::InterfaceMap() {
    static const InterfaceMapEntry map[] = {
        {&IID_I2DBitPattern, OffsetOfBase<I2DBitPattern, SymbolPacker>()},
        {&IID_IDmtxEncodeResult, OffsetOfBase<IDmtxEncodeResult, SymbolPacker>()},
        {&IID_IUserData, OffsetOfBase<IUserData, SymbolPacker>()},
        {nullptr, 0},
    };
    return map;
}

HRESULT SymbolPacker::QueryInterface(const IID& iid, void** out) {
    return WalkInterfaceMap(this, InterfaceMap(), iid, out);
}

ULONG SymbolPacker::AddRef() {
    return static_cast<ULONG>(++refCount_);
}

ULONG SymbolPacker::Release() {
    if (--refCount_ != 0) {
        return static_cast<ULONG>(refCount_);
    }
    delete static_cast<ComObjectRoot*>(this);
    return 0;
}

} // namespace tilvane2::dmtxencode
