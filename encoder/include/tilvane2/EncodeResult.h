// The three interfaces through which callers read a finished symbol.
#pragma once

#include "tilvane2/ObjectBase.h"

namespace tilvane2 {

// {B574D7E9-3F68-43F3-B858-4BE18851A25F}
inline constexpr IID IID_I2DBitPattern = {
    0xB574D7E9, 0x3F68, 0x43F3, {0xB8, 0x58, 0x4B, 0xE1, 0x88, 0x51, 0xA2, 0x5F}};
// {CDCC5973-5DB0-40D3-971C-B981C7D0520B}
inline constexpr IID IID_IDmtxEncodeResult = {
    0xCDCC5973, 0x5DB0, 0x40D3, {0x97, 0x1C, 0xB9, 0x81, 0xC7, 0xD0, 0x52, 0x0B}};
// {A87388BF-1306-4953-A615-5894D4C9CAC6}
inline constexpr IID IID_IUserData = {
    0xA87388BF, 0x1306, 0x4953, {0xA6, 0x15, 0x58, 0x94, 0xD4, 0xC9, 0xCA, 0xC6}};

// The module grid; row 0 is the top row, column 0 the left column.
struct I2DBitPattern : IObjectBase {
    virtual int GetRows() = 0;
    virtual int GetCols() = 0;
    // The caller keeps 0 <= row < rows and 0 <= col < cols.
    virtual bool GetModule(int row, int col) = 0;

protected:
    ~I2DBitPattern() = default;
};

struct IDmtxEncodeResult : IObjectBase {
    virtual int GetSizeID() = 0;
    // Data, header and pad codewords; no error correction.
    virtual const unsigned char* GetCodewords() = 0;
    virtual int GetCodewordCount() = 0;

protected:
    ~IDmtxEncodeResult() = default;
};

// One pointer a caller may park on the object; the object never frees it.
struct IUserData : IObjectBase {
    virtual void SetUserData(void* data) = 0;
    virtual void* GetUserData() = 0;

protected:
    ~IUserData() = default;
};

} // namespace tilvane2
