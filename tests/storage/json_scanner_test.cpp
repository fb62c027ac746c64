// The scanner the play reader is made of: numbers read to the same double as a correctly
// rounded parse, malformed ones refused, nesting bounded, strings decoded and checked, and a
// document cut anywhere refused.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "storage/json_scanner.h"
#include "storage/play_document.h"

using storage::JsonScanner;

namespace {

// The number a whole text holds, nothing when the scanner refuses it or leaves some over.
std::optional<double> numberOf(const std::string& text) {
    // A text counts as a number only when atEnd holds after it. A scanner that stopped behind the
    // 1 in "1,5" would leave ",5" over, and the result is nothing, the same as for an outright
    // refusal.
    JsonScanner scan(text);
    double v = 0;
    if (!scan.number(v) || !scan.atEnd()) return std::nullopt;
    return v;
}

// The text passed in includes its own quotes, and the result is the decoded content between them.
// As in numberOf, anything left after the closing quote makes the result nothing.
std::optional<std::string> stringOf(const std::string& text) {
    JsonScanner scan(text);
    std::string s;
    if (!scan.string(&s) || !scan.atEnd()) return std::nullopt;
    return s;
}

// Numbers are compared by bit pattern because == holds 0.0 and -0.0 equal, so a lost or invented
// sign on a zero would go unnoticed.
std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }

}  // namespace

TEST(JsonScanner, ReadsNumbersToTheNearestDouble) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"0", 0},
        {"-0", 0},  // the integer 0: no sign
        {"-0.0", -0.0},
        {"12", 12},
        {"-7.25", -7.25},
        {"1e2", 100},
        {"1E+2", 100},
        {"25e-1", 2.5},
        {"0.1", 0.1},
        {"512.4286", 512.4286},
        {"999999999999999", 999999999999999.0},
        {"-1234567890.12345", -1234567890.12345},
        {"0.000000000000001", 1e-15},
        {"301.42857142857144", 301.42857142857144},
        {"9007199254740993", 9007199254740992.0},  // halfway: to even
        {"18446744073709551616", 18446744073709551616.0},
        {"-9223372036854775809", -9223372036854775808.0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"1e-400", 0},
        {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
    };
    // The ASSERT ends the test at the first refused text, because the next line dereferences the
    // optional.
    for (const Case& c : cases) {
        std::optional<double> v = numberOf(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(bitsOf(*v), bitsOf(c.value)) << c.text;
    }
    // A one with 300 zeros has 301 digits and no exponent, far beyond any 64-bit integer but still
    // inside the range of a double, so length alone must not lead to a refusal.
    EXPECT_EQ(numberOf("1" + std::string(300, '0')), 1e300) << "300 zeros";
    // The value is 1e-5001, below the smallest denormal. Underflow rounds to zero and is accepted,
    // while overflow such as 1e309 is refused in the next test.
    EXPECT_EQ(numberOf("0." + std::string(5000, '0') + "1"), 0.0) << "5,000 zeros after the point";
}

TEST(JsonScanner, RefusesMalformedNumbersAndThoseBeyondADouble) {
    // 1.8e308 lies just above the largest double, about 1.797e308, so the limit is tested closely
    // as well as from afar.
    for (const char* text : {"", "-", "+1", ".5", "1.", "1.e5", "01", "-01", "1e", "1e+", "1e-", "--1", "0x10", "1_000",
                             "NaN", "Infinity", "-Infinity", "1e309", "-1e309", "1.8e308", "1,5"})
        EXPECT_FALSE(numberOf(text)) << '"' << text << '"';
    EXPECT_FALSE(numberOf("1" + std::string(400, '0'))) << "a 401-digit integer overflows";
}

TEST(JsonScanner, DecodesStringsAndRefusesBrokenOnes) {
    EXPECT_EQ(stringOf(R"("a\"b\\c\/d\b\f\n\r\t")"), "a\"b\\c/d\b\f\n\r\t");
    // The pair d83d, de00 joins to 0x10000 + (0x3D << 10) + 0x200 = U+1F600, which is F0 9F 98 80
    // in UTF-8. The final NUL is added as a char, since a literal turned into a std::string would
    // end at it.
    EXPECT_EQ(stringOf(R"("caf\u00e9 \u20AC \ud83d\ude00 \u0000")"),
              std::string("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 ") + '\0');
    EXPECT_EQ(stringOf("\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\""), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F");
    // The UTF-8 rows sit just past a limit: E0 9F BF would be U+07FF, which fits in two bytes, ED
    // A0 80 would be U+D800, and F4 90 80 80 would be U+110000.
    struct Case {
        const char* what;
        // This is a std::string and not a char pointer so that the row with a NUL keeps the bytes
        // behind it.
        std::string text;
    } refused[] = {
        {"unclosed", "\"abc"},
        {"an unknown escape", R"("\q")"},
        {"a short \\u", R"("\u12")"},
        {"a \\u with a non-hex digit", R"("\u12G4")"},
        {"a lone high surrogate", R"("\ud83d")"},
        {"a high surrogate before a letter", R"("\ud83dx")"},
        {"a high surrogate before a non-surrogate", R"("\ud83d\u0041")"},
        {"a lone low surrogate", R"("\ude00")"},
        {"a tab", "\"a\tb\""},
        {"a NUL", std::string("\"a") + '\0' + "b\""},
        {"a stray continuation byte", "\"\x80\""},
        {"an overlong form", "\"\xC0\x80\""},
        {"an overlong three-byte form", "\"\xE0\x9F\xBF\""},
        {"a UTF-16 surrogate in UTF-8", "\"\xED\xA0\x80\""},
        {"past U+10FFFF", "\"\xF4\x90\x80\x80\""},
        {"a cut sequence", "\"\xE2\x82\""},
        {"an invalid byte", "\"\xFF\""},
    };
    for (const Case& c : refused) EXPECT_FALSE(stringOf(c.text)) << c.what;
}

// The shapes a play document takes, and the bounds a hostile one meets.
TEST(JsonScanner, ReadsThePlayShapesAndBoundsNesting) {
    // Slot 1 is 1.5, multiples of 5 are true, other multiples of 7 are null, and the rest hold
    // their own number. Slot 35 is true, as 5 is tested first.
    const std::string frame = [] {
        std::string t = "1.5";
        for (int n = 2; n <= 210; ++n) t += n % 5 == 0 ? ",true" : n % 7 == 0 ? ",null" : "," + std::to_string(n);
        return t;
    }();
    // The players array has 210 + 210 + 1 = 421 values: two whole frames and a single 3 left over.
    auto doc = storage::parsePlayDocument("\xEF\xBB\xBF {\"name\":\"x\",\"field\":1,\"playerstyle\":2,\"showOffence\":false,"
                                          "\"lines\":[4,6,\"x\",[1]],\"players\":[" + frame + "," + frame + ",3]}\n");
    ASSERT_TRUE(doc) << "a byte order mark, white space around";
    ASSERT_EQ(doc->frames.size(), 2u) << "the last, incomplete group dropped";
    EXPECT_EQ(doc->frames[1].get(1), model::Slot::number(1.5));
    EXPECT_EQ(doc->frames[1].get(5), model::Slot::boolean(true));
    EXPECT_TRUE(doc->frames[1].get(7).isAbsent());
    EXPECT_EQ(doc->redToFormation, false);
    EXPECT_TRUE(doc->playersListed);
    ASSERT_EQ(doc->playerLooks.size(), 4u);
    // Entries of lines that are not numbers keep their place, so the list still has four entries
    // and 6 stays at index 1.
    EXPECT_EQ(doc->playerLooks[1], 6);
    EXPECT_FALSE(doc->playerLooks[3]);

    // The object itself is the first level, so depth - 1 arrays go inside it: nested(256) holds
    // 255 of them.
    auto nested = [](int depth) { return "{\"x\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + ",\"players\":[]}"; };
    EXPECT_TRUE(storage::parsePlayDocument(nested(256))) << "256 levels with the document itself";
    EXPECT_FALSE(storage::parsePlayDocument(nested(257)));
    EXPECT_FALSE(storage::parsePlayDocument(nested(1000000))) << "a million levels: refused, no stack overflow";
    // A players value that is not an array does not make the parse fail. Callers have to look at
    // playersListed as well as at the result.
    EXPECT_FALSE(storage::parsePlayDocument("{\"players\":{\"a\":1}}")->playersListed);
    EXPECT_FALSE(storage::parsePlayDocument("{\"players\":[],\"players\":7}")->playersListed) << "the last one counts";
}

TEST(JsonScanner, RefusesADocumentCutAnywhere) {
    // The text ends with its closing brace and no white space. With a trailing space, the longest
    // cut would still be a whole document and the loop below would fail.
    const std::string text = R"({"description":"caf\u00e9 x","showDefense":true,"lines":[1,2],"players":[1.25e2,-3,false,null,"s",[{}]]})";
    ASSERT_TRUE(storage::parsePlayDocument(text));
    for (std::size_t n = 0; n < text.size(); ++n) EXPECT_FALSE(storage::parsePlayDocument(text.substr(0, n))) << n;
    // The same kind of trailing text is refused two lines further down, where no NUL comes before
    // it.
    std::string withNul = text + '\0' + "whatever follows";
    EXPECT_TRUE(storage::parsePlayDocument(withNul)) << "a NUL ends the text, as it does for nlohmann's parser";
    EXPECT_FALSE(storage::parsePlayDocument(text + " x"));
    EXPECT_FALSE(storage::parsePlayDocument("[" + text + "]")) << "an array at the top";
}
