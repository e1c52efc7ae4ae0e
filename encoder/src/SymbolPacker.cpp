/*
 * Builds an encode result in one heap block: the object, then a rows by cols module buffer, then a
 * copy of the caller's codewords. Construction copies the codewords first, then writes error
 * correction into the caller's buffer after its data codewords, and lays out the modules from that
 * buffer. Interfaces are found through a static map of base offsets, and reference counting
 * destroys the object when the count reaches zero.
 */
#include "tilvane2/dmtxencode/SymbolPacker.h"

#include "tilvane2/dmtxencode/ModuleLayout.h"
#include "tilvane2/dmtxencode/ReedSolomon.h"
#include "tilvane2/dmtxencode/SymbolAttributes.h"

#include <algorithm>
#include <new>

namespace tilvane2::dmtxencode {

// A negative count reserves and copies nothing; the storage pointer passed on points just past the
// object inside the same block.
SymbolPacker* SymbolPacker::Create(std::uint8_t* codewords, int count, int sizeId) {
    const SymbolAttributes& s = SymbolRecord(sizeId);
    const std::size_t modules = static_cast<std::size_t>(s.symbolRows) * s.symbolCols;
    const std::size_t kept = static_cast<std::size_t>(count > 0 ? count : 0);
    void* block = ::operator new(sizeof(SymbolPacker) + modules + kept);
    auto* storage = static_cast<std::uint8_t*>(block) + sizeof(SymbolPacker);
    try {
        // If the constructor throws, the raw block is released and the exception rethrown, so
        // nothing leaks.
        return new (block) SymbolPacker(codewords, count, sizeId, storage);
    } catch (...) { // the tables built at first use may fail to allocate
        ::operator delete(block);
        throw;
    }
}

SymbolPacker::SymbolPacker(std::uint8_t* codewords, int count, int sizeId, std::uint8_t* storage)
    : sizeId_(sizeId), modules_(storage), codewordCount_(count > 0 ? count : 0) {
    const SymbolAttributes& s = SymbolRecord(sizeId);
    rows_ = s.symbolRows;
    cols_ = s.symbolCols;
    // The codeword copy sits right after the module area, and together they fill the bytes Create
    // reserved past the object.
    codewords_ = modules_ + static_cast<std::size_t>(rows_) * cols_;
    // The copy is taken before error correction is added, so it holds the codewords exactly as
    // passed in.
    std::copy(codewords, codewords + codewordCount_, codewords_);
    // Reads the first dataCodewords entries of the caller's buffer and writes the error correction
    // after them in place, so the buffer needs room for data plus ecPerBlock times the block
    // count.
    AddErrorCorrection(codewords, s.dataCodewords, s.dataPerBlock, s.ecPerBlock);
    FillModules(sizeId, codewords, modules_);
}

// Each entry pairs an interface id with that base's offset in the object; the null entry ends the
// walk.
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
    // When the count reaches zero the object is destroyed and 0 is returned.
    if (--refCount_ != 0) {
        return static_cast<ULONG>(refCount_);
    }
    delete static_cast<ComObjectRoot*>(this);
    return 0;
}

} // namespace tilvane2::dmtxencode
