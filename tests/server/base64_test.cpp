#include <gtest/gtest.h>

#include "server/base64.h"
#include "server_fixture.h"

namespace {

using server::decodeBase64;

TEST(Base64Test, DecodesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"Zg==", "f"},         {"Zm8=", "fo"},         {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"}, {"Zm9vYmE=", "fooba"}, {"Zm9vYmFy", "foobar"}, {"+/+/", "\xfb\xff\xbf"},
    };
    for (auto [text, bytes] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(decodeBase64(text), std::string(bytes));
    }
}

TEST(Base64Test, EveryByteValueSurvivesEncodingAndDecoding) {
    std::string bytes;
    for (int i = 0; i < 256 * 3 + 1; ++i) bytes += static_cast<char>(i * 7);
    for (std::size_t length : {bytes.size(), bytes.size() - 1, bytes.size() - 2}) {
        std::string part = bytes.substr(0, length);
        EXPECT_EQ(decodeBase64(server_testing::base64(part)), part);
    }
}

TEST(Base64Test, LineBreaksAreSkipped) {
    EXPECT_EQ(decodeBase64("Zm9v\r\nYmFy\n"), "foobar");
    EXPECT_EQ(decodeBase64("Zm\n8="), "fo");
}

TEST(Base64Test, RefusesWhatIsNotStrictBase64) {
    const char* cases[] = {
        "Zg",        // no padding
        "Zg=",       // short padding
        "Zm9vY",     // length not a multiple of 4
        "Zg===",     // too much padding
        "====",      // padding only
        "Z===",      // three padding characters
        "Zm=v",      // "=" inside a group
        "Zg==Zg==",  // data after the padding
        "Zh==",      // padding bits not zero
        "Zm9=",      // padding bits not zero
        "Zm9v YmFy", // a space, which a "+" becomes when the body was form-decoded
        "Zm9v\tYmFy",
        "Zm9v*mFy",
        "-_-_",      // the URL-safe alphabet
        "e30%3D",    // percent-encoded
        "Zm9v\xc3\xa9mF",  // a byte outside ASCII
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(decodeBase64(text).has_value());
    }
}

}  // namespace
