// The app's play reader against the reference (nlohmann's parser feeding the frames): over the
// fuzz inputs, the hostile documents the tests use, every cut of them and bytes changed in
// them, each must refuse the same texts and read the rest into the same document, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "reference_play_reader.h"
#include "storage/play_document.h"
#include "storage_fixture.h"

namespace fs = std::filesystem;

namespace {

// Compares the app's play reader with the reference reader over a large set of texts. Kept fuzz
// files and a table of difficult documents are fed in whole, cut short or with one byte swapped,
// and further long documents are read from disk. Both readers get the same text, and one
// comparison of their optional results gives an empty string for agreement or the first
// difference. Refusal by both counts as agreement, so no test needs to say which texts are valid.
// The numbers 1 to 210 built here fill exactly one frame, with the first value open to
// replacement.
std::string frameText(const std::string& first = "1") {
    std::string text = first;
    for (int n = 2; n <= 210; ++n) text += "," + std::to_string(n);
    return text;
}

// Binary mode keeps the bytes as they are on disk, so line ends, zero bytes and broken UTF-8 reach
// both readers unchanged. A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The fuzz targets' kept inputs and seed corpus, every one a document of some kind.
std::vector<std::string> fuzzInputs() {
    std::vector<std::string> inputs;
    // The layout is two deep: a directory for each target, with its inputs inside. A missing
    // directory throws, which fails the test instead of quietly shrinking the inputs. The listing
    // order is unspecified, so an input's number in a failure message may mean another file on
    // another machine.
    for (const char* dir : {"corpus", "regressions"})
        for (const auto& target : fs::directory_iterator(fs::path(KORVALO_SOURCE_DIR) / "tests/fuzz" / dir))
            for (const auto& file : fs::directory_iterator(target.path())) inputs.push_back(readFile(file.path()));
    return inputs;
}

// Documents that have caught readers out: what the reader, upload and scanner tests use.
std::vector<std::string> hostileDocuments() {
    const std::string players = "\"players\":[" + frameText() + "]";
    // Many entries sit in pairs on either side of a limit. The reference allows a depth of 256:
    // the root object is 1 and the players array 2, so 254 arrays inside it reach 256 and pass,
    // while 255 reach 257 and are refused. Likewise 18446744073709551615 is the largest unsigned
    // 64-bit integer and the next entry must be read as a float, and 9007199254740993 is 2^53 + 1,
    // which a double cannot hold exactly. Zero bytes are appended as characters, because a string
    // built from a plain literal would end at them.
    return {
        "{" + players + "}",
        "{" + players + "} x",
        "{" + players + "}{}",
        std::string("{" + players + "}") + '\0' + "anything",
        std::string(1, '\0') + "{" + players + "}",
        "\xEF\xBB\xBF{" + players + "}",
        "\xEF\xBB{" + players + "}",
        " \xEF\xBB\xBF{" + players + "}",
        "{\"field\":tru," + players + "}",
        "{\"field\":1.," + players + "}",
        "{\"x\":{\"y\":[nul]}," + players + "}",
        "{\"name\":\"a\\qb\"," + players + "}",
        "{\"players\":[" + frameText("fals") + "]}",
        "{\"players\":[" + frameText("-") + "]}",
        "{\"players\":[" + frameText("[1,x]") + "]}",
        "{\"players\":[" + frameText("1 2") + "]}",
        "{\"description\":\"\xff\"," + players + "}",
        "{\"pla\\u0079ers\":[" + frameText("1e2") + "],\"description\":\"caf\\u00e9 \\\"x\\\"\",\"showOffence\":true,"
        "\"showOffence\":false,\"lines\":[3,\"4\",5.5],\"field\":{\"a\":[1,{}]}}",
        "{\"players\":[" + frameText() + "],\"description\":7,\"showDefense\":\"yes\",\"lines\":{}}",
        "{\"players\":{\"a\":1,\"b\":true},\"lines\":{\"x\":3,\"y\":[4]}}",
        "{\"players\":[" + frameText() + "],\"players\":5}",
        "{\"players\":[1,2,3],\"lines\":[1]}",
        "{\"players\":[" + frameText() + "," + frameText() + ",7]}",
        "{\"players\":[" + std::string(255, '[') + std::string(255, ']') + "]}",
        "{\"players\":[" + std::string(254, '[') + std::string(254, ']') + "]}",
        "{\"x\":" + std::string(256, '[') + std::string(256, ']') + "}",
        "{\"x\":" + std::string(255, '[') + std::string(255, ']') + "}",
        "{\"players\":[" + std::string(100000, '[') + std::string(100000, ']') + "]}",
        "{\"players\":[" + frameText("-0") + "],\"lines\":[-0,-0.0,0e0,-0e-5]}",
        "{\"players\":[" + frameText("1e308") + "]}",
        "{\"players\":[" + frameText("1e309") + "]}",
        "{\"players\":[" + frameText("-1e400") + "]}",
        "{\"players\":[" + frameText("1e-400") + "]}",
        "{\"players\":[" + frameText("4.9406564584124654e-324") + "]}",
        "{\"players\":[" + frameText("18446744073709551615") + "]}",
        "{\"players\":[" + frameText("18446744073709551616") + "]}",
        "{\"players\":[" + frameText("-9223372036854775808") + "]}",
        "{\"players\":[" + frameText("-9223372036854775809") + "]}",
        "{\"players\":[" + frameText("9007199254740993") + "]}",
        "{\"players\":[],\"lines\":[999999999999999,-1234567890.12345,0.123456789012345,-0.000000000000001,-0,"
        "9999999999999999,1234567890.123456,0.1234567890123456,1e22,1e23,-0.0,0.5e1,5E-1,301.42857142857144]}",
        "{\"players\":[" + frameText("0.1000000000000000055511151231257827021181583404541015625") + "]}",
        "{\"players\":[" + frameText("1" + std::string(400, '0')) + "]}",
        "{\"players\":[" + frameText("0." + std::string(400, '0') + "1") + "]}",
        "{\"players\":[" + frameText("01") + "]}",
        "{\"players\":[" + frameText("+1") + "]}",
        "{\"players\":[" + frameText(".5") + "]}",
        "{\"players\":[" + frameText("1.e5") + "]}",
        "{\"players\":[" + frameText("1e") + "]}",
        "{\"players\":[" + frameText("1e+") + "]}",
        "{\"players\":[" + frameText("1E+2") + "]}",
        "{\"players\":[" + frameText("0x10") + "]}",
        "{\"players\":[" + frameText("NaN") + "]}",
        "{\"players\":[" + frameText("Infinity") + "]}",
        "{\"players\":[" + frameText("--1") + "]}",
        "{\"players\":[" + frameText("1,") + "]}",
        "{\"players\":[" + frameText() + ",]}",
        "{\"players\":[" + frameText() + "],}",
        "{,\"players\":[]}",
        "{\"players\"[]}",
        "{\"players\":[]",
        "{players:[]}",
        "{'players':[]}",
        "{\"players\":[]}\n\t\r ",
        "{\"players\":[]}\x0b",
        "{\"players\":[\"\\ud83d\\ude00\",\"\\ud83d\",\"\\ude00\",\"\\ud83dx\",\"\\ud83d\\u0041\",\"\\u00G0\"]}",
        "{\"description\":\"\\ud83d\\ude00 \\u0000 \\b\\f\\n\\r\\t\\/\\\\\",\"players\":[]}",
        "{\"description\":\"\\ud800\\udc00 \\uDBFF\\uDFFF \\uffff \\u07FF \\u0800 \\u007f \\u0080\",\"players\":[]}",
        "{\"players\":[\"\\udbff\\udfff\",\"\\udbff\",\"\\udfff\",\"\\udc00\\ud800\",\"\\ud800\\ud800\"]}",
        "{\"description\":\"\xC0\x80\",\"players\":[]}",
        "{\"description\":\"\xE0\x9F\xBF\",\"players\":[]}",
        "{\"description\":\"\xED\xA0\x80\",\"players\":[]}",
        "{\"description\":\"\xF0\x8F\xBF\xBF\",\"players\":[]}",
        "{\"description\":\"\xF4\x90\x80\x80\",\"players\":[]}",
        "{\"description\":\"\xF5\x80\x80\x80\",\"players\":[]}",
        "{\"description\":\"\xE2\x82\",\"players\":[]}",
        "{\"description\":\"\xE2\x82\xAC \xF0\x9F\x98\x80 \xDF\xBF \x7F\",\"players\":[]}",
        "{\"description\":\"tab\there\",\"players\":[]}",
        std::string("{\"description\":\"nul") + '\0' + "\",\"players\":[]}",
        "{\"showOffence\":true,\"showDefense\":false,\"showOffence\":null,\"players\":[true,false,null]}",
        "{\"players\":[tRue]}",
        "{\"players\":[nulll]}",
        "[1,2,3]",
        "7",
        "\"players\"",
        "",
        "   ",
        "{}",
        "{\"lines\":[4,6,7.5,\"x\",null,true,[],{}]}",
        "{\"lines\":5,\"players\":[]}",
    };
}

// Ordinary equality would take 0.0 and -0.0 for the same and a NaN for different from itself;
// comparing the 64 bits catches a lost sign.
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// What tells two readings apart, empty when they agree.
std::string difference(const std::optional<storage::PlayDocument>& app, const std::optional<storage::PlayDocument>& ref) {
    // Past this line both readings exist or neither does, so testing one of them is enough for the
    // refusal below, and both may then be dereferenced.
    if (app.has_value() != ref.has_value()) return app ? "only the app took it" : "only the reference took it";
    if (!app) return {};
    if (app->description != ref->description) return "description";
    if (app->redToFormation != ref->redToFormation || app->blueToFormation != ref->blueToFormation) return "flags";
    if (app->playersListed != ref->playersListed) return "players listed";
    // The sizes must match before the loop, which indexes both vectors by the first one's length.
    // An entry that is not a number is an empty optional, and its emptiness has to match too.
    if (app->playerLooks.size() != ref->playerLooks.size()) return "lines count";
    for (std::size_t i = 0; i < app->playerLooks.size(); ++i)
        if (app->playerLooks[i].has_value() != ref->playerLooks[i].has_value() ||
            (app->playerLooks[i] && !sameBits(*app->playerLooks[i], *ref->playerLooks[i])))
            return "line " + std::to_string(i);
    if (app->frames.size() != ref->frames.size()) return "frame count";
    for (std::size_t f = 0; f < app->frames.size(); ++f) {
        // The sizes are compared first, so memcmp never reads past the shorter frame. Comparing
        // raw bytes keeps the check as strict as sameBits: a slot holding -0 differs from one
        // holding 0.
        const auto& a = app->frames[f].slots;
        const auto& b = ref->frames[f].slots;
        if (a.size() != b.size() || std::memcmp(a.data(), b.data(), a.size() * sizeof(model::Slot)) != 0)
            return "frame " + std::to_string(f);
    }
    return {};
}

// The expectation is not fatal, so a loop over thousands of texts goes on after a mismatch and
// reports the others too. The message shows at most 200 bytes of the text, as some inputs are
// 200,000 bytes long.
void expectAgreement(const std::string& text, const std::string& what) {
    const std::string diff = difference(storage::parsePlayDocument(text), reference::parsePlayDocument(text));
    EXPECT_EQ(diff, "") << what << ": " << text.substr(0, 200);
}

// Bytes put in place of another: each ends, opens, breaks or continues some token.
constexpr char kSwaps[] = {'"', ',', ':', ']', '}', '[', '{', '0', '9', '-', '.', 'e', '\\', 'u', ' ', '\0', '\x80', '\xff'};

using PlayReaderAgreement = StorageTest;

}  // namespace

TEST_F(PlayReaderAgreement, OnTheFuzzInputsAndTheHostileDocuments) {
    std::vector<std::string> inputs = fuzzInputs();
    // Guards against directories that exist but hold next to nothing, where the test would pass on
    // the hostile documents alone.
    ASSERT_GE(inputs.size(), 5u);
    for (const std::string& d : hostileDocuments()) inputs.push_back(d);
    for (std::size_t i = 0; i < inputs.size(); ++i) expectAgreement(inputs[i], "input " + std::to_string(i));
}

// Cut at every byte of their first and last 150 (where the cases differ), and through the
// rest at a stride.
TEST_F(PlayReaderAgreement, OnEveryCutOfThem) {
    std::vector<std::string> inputs = fuzzInputs();
    for (const std::string& d : hostileDocuments()) inputs.push_back(d);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string& text = inputs[i];
        // For a text of 1000 bytes the cuts fall at 0 to 150 one by one, then at 187, 224 and so
        // on to 853, and from there one by one to 999. The stride keeps the longest inputs to some
        // thousands of parses each. The full length is left out, being the previous test's case.
        for (std::size_t n = 0; n < text.size(); n += n < 150 || n + 150 >= text.size() ? 1 : 37)
            expectAgreement(text.substr(0, n), "input " + std::to_string(i) + " cut at " + std::to_string(n));
    }
}

TEST_F(PlayReaderAgreement, WithAnyByteChanged) {
    std::vector<std::string> inputs;
    // The work grows with the square of the length, since each byte is swapped up to 18 times and
    // each swap parses the whole text twice: 999 bytes already make nearly 18,000 variants.
    for (const std::string& d : fuzzInputs())
        if (d.size() < 1000) inputs.push_back(d);
    // A full frame from frameText takes at least 731 bytes, so this limit keeps the short
    // documents and leaves out those that contain one.
    for (const std::string& d : hostileDocuments())
        if (d.size() < 300) inputs.push_back(d);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string& text = inputs[i];
        for (std::size_t at = 0; at < text.size(); ++at)
            for (char c : kSwaps) {
                // Putting the same byte back would only repeat the unchanged document.
                if (text[at] == c) continue;
                // A fresh copy each time, so that a variant differs from its input in one byte and
                // no swaps add up.
                std::string changed = text;
                changed[at] = c;
                expectAgreement(changed, "input " + std::to_string(i) + " byte " + std::to_string(at));
            }
    }
}

// A file is read a chunk at a time: each kind of token, moved across the boundary between
// two chunks byte by byte, reads the same as from memory and as the reference reads it.
TEST_F(PlayReaderAgreement, AcrossTheChunksOfAFile) {
    const std::string tokens = "\"lines\":[-12.5e-3,0,1E+2,true,null,\"\\u00e9\"],\"description\":\"caf\xC3\xA9\\ud83d\\ude00\\n"
                               "\xF0\x9F\x98\x80\",\"showOffence\":false,\"players\":[" + frameText("-12.5e-3") + "]}";
    for (std::size_t shift = 0; shift < 100; ++shift) {
        // The opening up to the filler takes 10 bytes and the quote and comma after it 2, so the
        // tokens start at byte 65536 - shift. With shift 0 they begin right at the 65536 boundary;
        // with shift 99 their first 99 bytes, up to the colon after showOffence, lie before it.
        const std::string filler(65536 - 12 - shift, 'a');
        const std::string text = "{\"field\":\"" + filler + "\"," + tokens;
        write(at("play.json"), text);
        // This reading comes from the file and the one below from memory. Both are held against
        // the reference, so a mismatch here alone points to the chunked reading and not to the
        // parsing rules.
        const std::string diff = difference(storage::loadPlayDocument(files, "play.json"), reference::parsePlayDocument(text));
        EXPECT_EQ(diff, "") << "shifted by " << shift;
        EXPECT_EQ(difference(storage::parsePlayDocument(text), reference::parsePlayDocument(text)), "") << "shifted by " << shift;
    }
}

// Values longer than a chunk: a number of 200,000 digits, a string of 300,000 bytes.
TEST_F(PlayReaderAgreement, OnValuesLongerThanAChunk) {
    const std::string players = "\"players\":[" + frameText() + "]";
    // The numbers under `field` are kept by neither reader, so they test acceptance only: the
    // first is too small for a double and the second too large. The strings put an escape or an
    // invalid byte after 300,000 plain ones, so the end of a long value still has to be decoded
    // and checked. The last number lands in a slot, where its rounding is compared bit for bit.
    const std::string texts[] = {
        "{\"field\":0." + std::string(200000, '0') + "1," + players + "}",
        "{\"field\":1" + std::string(200000, '0') + "," + players + "}",
        "{\"description\":\"" + std::string(300000, 'x') + "\\u00e9\"," + players + "}",
        "{\"description\":\"" + std::string(300000, 'x') + "\xff\"," + players + "}",
        "{\"players\":[" + frameText("1." + std::string(100000, '5')) + "]}",
    };
    for (const std::string& text : texts) {
        write(at("play.json"), text);
        EXPECT_EQ(difference(storage::loadPlayDocument(files, "play.json"), reference::parsePlayDocument(text)), "")
            << text.substr(0, 60);
        EXPECT_EQ(difference(storage::parsePlayDocument(text), reference::parsePlayDocument(text)), "") << text.substr(0, 60);
    }
}
