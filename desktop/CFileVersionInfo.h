// Reads a file's version resource: the fixed block with the file version, and string values
// such as "ProductName" in the file's first listed translation.
#pragma once

#include "compat/version_info.h"

class CFileVersionInfo {
public:
    CFileVersionInfo();
    virtual ~CFileVersionInfo();
    CFileVersionInfo(const CFileVersionInfo&) = delete;
    CFileVersionInfo& operator=(const CFileVersionInfo&) = delete;

    // True when the file has a valid fixed block and a translation table; a failed open leaves
    // a zero version and no strings.
    bool Open(const WCHAR* path);
    // Copies the key's value into buffer (size characters, the NUL included, cut to fit); with
    // no buffer only tells whether the value exists.
    bool QueryStringValue(const WCHAR* key, WCHAR* buffer, int size) const;
    // "Comments" (0) to "OLESelfRegister" (12); null for any larger number.
    static const WCHAR* GetStandardKeyName(unsigned int number);

    const VS_FIXEDFILEINFO& fixedInfo() const { return m_fixedInfo; }

private:
    void Reset();
    bool LoadVersionData(const WCHAR* path);
    bool LoadTranslation();

    VS_FIXEDFILEINFO m_fixedInfo;
    unsigned char* m_versionData;
    DWORD* m_translations;
    DWORD m_translationIndex;
    DWORD m_translationCount;
    BOOL m_valid;
};
