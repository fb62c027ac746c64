// The Base64 text of an upload: standard alphabet, "=" padding, no line breaks.
#include <gtest/gtest.h>

#include "platform/net/base64.h"

namespace {

TEST(Base64Test, EncodesTheStandardVectors) {
    struct Case {
        std::string bytes, text;
    };
    // Input with zero bytes needs its length given, because a string made from a literal alone
    // would end at the first zero. Bytes 00 FF FE split into the six-bit values 0, 15, 63 and 62,
    // which are A, P, / and +.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},    // binary bytes, "+" and "/"
        {std::string(3, '\0'), "AAAA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::encodeBase64(c.bytes), c.text);
    }
}

TEST(Base64Test, LongInputHasNoLineBreaks) {
    std::string bytes(100000, '\0');
    // 7 is odd, so the low byte runs through all 256 values.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
    std::string text = platform::encodeBase64(bytes);
    // Each started group of three bytes gives four characters: 100002 / 3 * 4 = 133336.
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
}

}  // namespace
