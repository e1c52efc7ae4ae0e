// The result object of an encode: a finished symbol, reference counted, read through three
// interfaces.
#pragma once

#include "tilvane2/EncodeResult.h"

#include <cstdint>
#include <memory>

namespace tilvane2::dmtxencode {

class SymbolPacker : public I2DBitPattern,
                     public IDmtxEncodeResult,
                     public IUserData,
                     public ComObjectRoot {
public:
    // Builds the symbol of sizeId from its padded data codewords. The buffer needs room for the
    // error correction behind the data (kCodewordBufferSize bytes cover every size).
    SymbolPacker(std::uint8_t* codewords, int sizeId);

    // Keeps a copy of the first count codewords.
    void StoreCodewords(const std::uint8_t* codewords, int count);

    HRESULT QueryInterface(const IID& iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    int GetRows() override { return rows_; }
    int GetCols() override { return cols_; }
    bool GetModule(int row, int col) override {
        return modules_[(rows_ - 1 - row) * cols_ + col] > 0;
    }

    int GetSizeID() override { return sizeId_; }
    const unsigned char* GetCodewords() override { return codewords_.get(); }
    int GetCodewordCount() override { return codewordCount_; }

    void SetUserData(void* data) override { userData_ = data; }
    void* GetUserData() override { return userData_; }

    static const InterfaceMapEntry* InterfaceMap();

private:
    std::int32_t refCount_ = 0;
    int sizeId_;
    int rows_;
    int cols_;
    std::unique_ptr<std::uint8_t[]> modules_; // bottom row first
    std::unique_ptr<std::uint8_t[]> codewords_;
    int codewordCount_ = 0;
    void* userData_ = nullptr;
};

} // namespace tilvane2::dmtxencode
