// Off Windows a UTF-16 path is opened by its UTF-8 form, which a malformed path lacks.
#include "FileOpenFixture.h"

namespace {

using compat::testing::OpenFileForWriting;
using compat::testing::Units;

TEST_F(OpenFileForWriting, GivesNullForAnUnpairedSurrogate) {
    for (const std::u16string& name :
         {std::u16string(u"bad-") + char16_t(0xD800) + u".txt",
          std::u16string(u"bad-") + char16_t(0xDC00) + u".txt",
          std::u16string(u"bad-") + char16_t(0xDC00) + char16_t(0xD800) + u".txt"}) {
        EXPECT_EQ(compat::OpenFileForWriting(Units(PathOf(name))), nullptr);
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory_));
}

} // namespace
