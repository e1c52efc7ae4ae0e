/*
 * Loads a file's version resource into an owned buffer and answers queries against it. Open calls
 * Reset, then LoadVersionData copies the fixed block and checks its signature, then
 * LoadTranslation points m_translations into that same buffer at the translation table.
 * QueryStringValue builds a "\StringFileInfo\LLLLCCCC\key" path from the table entry at
 * m_translationIndex and looks it up with VerQueryValueW. Because m_translations points inside
 * m_versionData, every Reset that frees the buffer also clears the pointer, the count and the
 * index.
 */
#include "CFileVersionInfo.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

const WCHAR* const kStandardKeys[] = {
    u"Comments",       u"CompanyName",     u"FileDescription",  u"FileVersion",  u"InternalName",
    u"LegalCopyright", u"LegalTrademarks", u"OriginalFilename", u"PrivateBuild", u"ProductName",
    u"ProductVersion", u"SpecialBuild",    u"OLESelfRegister",
};

// "\StringFileInfo\LLLLCCCC\key", language and code page in upper-case hexadecimal.
std::u16string StringPath(DWORD translation, const WCHAR* key) {
    // Eight hex digits plus the NUL that snprintf writes. The low word is the language and the
    // high word the code page, so a translation read as 0x04B00409 gives "040904B0".
    char hex[9];
    std::snprintf(hex, sizeof hex, "%04X%04X", static_cast<unsigned>(translation & 0xFFFF),
                  static_cast<unsigned>(translation >> 16));
    std::u16string path = u"\\StringFileInfo\\";
    // Only the eight digits are appended, each ASCII char widened to a char16_t.
    path.append(hex, hex + 8);
    return path + u"\\" + key;
}

} // namespace

// m_versionData is nulled before Reset runs, because Reset deletes it before clearing the rest.
CFileVersionInfo::CFileVersionInfo() : m_versionData(nullptr) {
    Reset();
}

CFileVersionInfo::~CFileVersionInfo() {
    Reset();
}

// m_translations is only a view into m_versionData, so it has to be cleared together with the
// buffer it points into.
void CFileVersionInfo::Reset() {
    delete[] m_versionData;
    m_versionData = nullptr;
    m_translations = nullptr;
    m_translationIndex = 0;
    m_translationCount = 0;
    m_valid = FALSE;
    std::memset(&m_fixedInfo, 0, sizeof m_fixedInfo);
}

bool CFileVersionInfo::Open(const WCHAR* path) {
    // Returns before Reset, so a null path leaves any file opened earlier still loaded.
    if (path == nullptr) {
        return false;
    }
    Reset();
    // LoadTranslation depends on m_valid set by LoadVersionData, so the order matters. On any
    // failure the second Reset drops a partly filled buffer and fixed block, leaving a zero
    // version.
    if (LoadVersionData(path) && LoadTranslation()) {
        return m_valid;
    }
    Reset();
    return false;
}

bool CFileVersionInfo::LoadVersionData(const WCHAR* path) {
    DWORD handle = 0;
    // handle goes back to GetFileVersionInfoW unchanged; the tests show the platform layer sets it
    // to 0.
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    if (size == 0) {
        return false;
    }
    // nothrow new yields null on allocation failure, which the next check turns into false; the
    // buffer is freed later by Reset.
    m_versionData = new (std::nothrow) unsigned char[size];
    if (m_versionData == nullptr || !GetFileVersionInfoW(path, handle, size, m_versionData)) {
        return false;
    }
    void* fixed = nullptr;
    UINT length = 0;
    // Requiring a whole VS_FIXEDFILEINFO keeps the memcpy below from reading past the returned
    // block.
    if (!VerQueryValueW(m_versionData, u"\\", &fixed, &length) || length < sizeof m_fixedInfo) {
        return false;
    }
    std::memcpy(&m_fixedInfo, fixed, sizeof m_fixedInfo);
    // The constant is VS_FFI_SIGNATURE; any other value leaves m_valid false, so Open fails.
    m_valid = m_fixedInfo.dwSignature == 0xFEEF04BD;
    return m_valid;
}

bool CFileVersionInfo::LoadTranslation() {
    if (!m_valid) {
        return false;
    }
    void* table = nullptr;
    UINT length = 0;
    // A missing table leaves m_translations null, so Open fails even with a valid fixed block.
    // Each entry is 4 bytes, a language word then a code page word, so a 4-byte table counts as
    // one entry.
    if (VerQueryValueW(m_versionData, u"\\VarFileInfo\\Translation", &table, &length)) {
        m_translations = static_cast<DWORD*>(table);
        m_translationCount = length / 4;
    }
    return m_translations != nullptr;
}

bool CFileVersionInfo::QueryStringValue(const WCHAR* key, WCHAR* buffer, int size) const {
    // size is checked only when there is a buffer; with a null buffer the call just reports
    // whether the key exists.
    if (!m_valid || key == nullptr || (buffer != nullptr && size < 1)) {
        return false;
    }
    if (buffer != nullptr) {
        // Zero-filling first means a failed lookup leaves an empty string in the buffer.
        std::memset(buffer, 0, sizeof(WCHAR) * static_cast<std::size_t>(size));
    }
    DWORD translation = 0;
    // With no entries the translation stays 0, which gives the path segment "00000000".
    if (m_translationIndex < m_translationCount) {
        std::memcpy(&translation, m_translations + m_translationIndex, sizeof translation);
    }
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(m_versionData, StringPath(translation, key).c_str(), &value, &length)) {
        return false;
    }
    if (buffer == nullptr) {
        return true;
    }
    // length counts characters with the NUL, as the tests show; the text is then cut at the first
    // NUL in case an earlier one appears.
    std::u16string text(static_cast<const WCHAR*>(value), length);
    text.resize(std::min(text.size(), text.find(u'\0'))); // up to the NUL
    // This leaves room for the terminator: with size 4 and a 7-character value, 3 characters are
    // copied and buffer[3] becomes 0.
    const std::size_t count =
        std::min<std::size_t>(text.size(), static_cast<std::size_t>(size) - 1);
    text.copy(buffer, count);
    buffer[count] = 0;
    return true;
}

const WCHAR* CFileVersionInfo::GetStandardKeyName(unsigned int number) {
    // The bound is the array's 13 entries, so any number from 13 up yields null, which ends
    // callers' enumeration loops.
    return number < sizeof kStandardKeys / sizeof kStandardKeys[0] ? kStandardKeys[number]
                                                                   : nullptr;
}
