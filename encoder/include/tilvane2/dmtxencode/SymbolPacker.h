// The result object of an encode: a finished symbol, reference counted, read through three
// interfaces.
#pragma once

#include "tilvane2/EncodeResult.h"

#include <cstdint>

namespace tilvane2::dmtxencode {

class SymbolPacker : public I2DBitPattern,
                     public IDmtxEncodeResult,
                     public IUserData,
                     public ComObjectRoot {
public:
    // A new object with no reference yet, holding the symbol of sizeId built from its count
    // padded data codewords. The buffer needs room for the error correction behind the data
    // (kCodewordBufferSize bytes cover every size). The object, its modules and its copy of
    // the codewords take one allocation; throws std::bad_alloc.
    static SymbolPacker* Create(std::uint8_t* codewords, int count, int sizeId);

    // Frees what Create allocated.
    static void operator delete(void* block) { ::operator delete(block); }

    HRESULT QueryInterface(const IID& iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    int GetRows() override { return rows_; }
    int GetCols() override { return cols_; }
    bool GetModule(int row, int col) override {
        return modules_[(rows_ - 1 - row) * cols_ + col] > 0;
    }

    int GetSizeID() override { return sizeId_; }
    const unsigned char* GetCodewords() override { return codewords_; }
    int GetCodewordCount() override { return codewordCount_; }

    void SetUserData(void* data) override { userData_ = data; }
    void* GetUserData() override { return userData_; }

    static const InterfaceMapEntry* InterfaceMap();

private:
    SymbolPacker(std::uint8_t* codewords, int count, int sizeId, std::uint8_t* storage);

    std::int32_t refCount_ = 0;
    int sizeId_;
    int rows_;
    int cols_;
    std::uint8_t* modules_;   // bottom row first, in the object's own allocation
    std::uint8_t* codewords_; // behind the modules
    int codewordCount_;
    void* userData_ = nullptr;
};

} // namespace tilvane2::dmtxencode
