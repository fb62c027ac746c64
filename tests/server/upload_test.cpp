/*
 * Sends uploads to a running server over HTTP and checks the answer, the list, the download and
 * what the store holds. A form body carries the play as Base64 in image_file and its name in
 * image_filename. Accepted plays must come back byte for byte; refused ones must leave the store
 * as it was. The tests run once for each store that everyStore gives, so they look into it through
 * the fixture's helpers.
 */
#include <string>

#include "server/upload.h"
#include "server_fixture.h"

using namespace server_testing;

namespace {

using UploadTest = ServerTest;

const std::string kName = storage::playFileName("Breakout", "0000", 3);

TEST_P(UploadTest, AnUploadedPlayIsListedAndDownloadedByteForByte) {
    // cpp-httplib caps a body declared as a form at 8192 bytes by default, so a play this long
    // shows that the upload route is not held to that.
    const std::string content = playJson("Breakout", 40);  // over 8 KiB, declared as a form

    auto result = upload(content, kName);

    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "OK\n");
    EXPECT_EQ(list(), kName + "~");
    auto play = download(kName);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->status, 200);
    EXPECT_EQ(play->body, content);
    EXPECT_EQ(storedFiles(), std::vector<std::string>{kName});  // no temporary file left
}

TEST_P(UploadTest, AnUploadWithoutContentTypeIsStoredToo) {
    const std::string content = playJson("No type");
    auto result = client().Post("/hkupload.php", uploadBody(content, kName), "");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(stored(kName), content);
}

TEST_P(UploadTest, AnUploadOfTheSameNameReplacesTheStoredPlay) {
    // The answer to the first upload carries the Edit-Token, and the replacement hands it back to
    // be let through.
    const std::string token = upload(playJson("first", 30), kName)->get_header_value("Edit-Token");
    ASSERT_EQ(upload(playJson("second"), kName, token)->status, 200);
    EXPECT_EQ(download(kName)->body, playJson("second"));
    EXPECT_EQ(list(), kName + "~");
}

TEST_P(UploadTest, Base64WrappedIntoLinesIsAccepted) {
    const std::string content = playJson("Wrapped", 3);
    std::string text = base64(content), wrapped;
    // Lines of 76 characters, the length MIME uses. The line breaks go into the form as they are,
    // not percent-encoded, so the decoder has to skip them.
    for (std::size_t i = 0; i < text.size(); i += 76) wrapped += text.substr(i, 76) + "\r\n";

    auto result = client().Post("/hkupload.php", "image_file=" + wrapped + "&image_filename=" + kName, "");

    ASSERT_EQ(result->status, 200);
    EXPECT_EQ(stored(kName), content);
}

// A play document of exactly size bytes.
std::string playOfSize(std::size_t size) {
    const std::string head = R"({"players":[)", tail = "0]}";
    // Spaces between JSON tokens mean nothing, so they fill up any size: for 100 bytes, 12 of
    // head, 85 spaces and 3 of tail. A size under 15 would wrap the subtraction.
    return head + std::string(size - head.size() - tail.size(), ' ') + tail;
}

TEST_P(UploadTest, APlayOfExactlyTheLimitIsStored) {
    // The limit itself is allowed; the last refusal below is one byte longer and gets 413.
    const std::string content = playOfSize(server::kMaxPlayBytes);

    auto result = upload(content, kName);

    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(stored(kName), content);
}

// A play whose first value holds arrays nested that deep: no reader of the app takes it.
std::string nestedPlay(std::size_t depth) {
    // Depth 2 gives {"players":[[[]]]}. The brackets balance, so the text is well-formed JSON and
    // only its depth can be the reason to refuse it.
    return R"({"players":[)" + std::string(depth, '[') + std::string(depth, ']') + "]}";
}

struct Refusal {
    const char* what;
    std::string body;
    int status;
};

// Each of these three varies one part and keeps the rest good. withText puts its text in without
// encoding it, for input that is wrong as Base64.
std::string withName(const std::string& name) { return uploadBody(playJson("x"), name); }
std::string withContent(const std::string& content) { return uploadBody(content, kName); }
std::string withText(const std::string& text) { return "image_file=" + text + "&image_filename=" + kName; }

std::vector<Refusal> refusals() {
    // These 60 characters plus an 11-character ending make the 71 of a full name, so those cases
    // fail for a wrong character and not for length. The names with a slash, dots or %20 keep 71
    // as well.
    const std::string padded = kName.substr(0, 60);
    return {
        {"name with a slash", withName("../" + kName.substr(3)), 400},
        {"name that climbs up", withName(".." + kName.substr(2)), 400},
        {"name of 70 characters", withName(kName.substr(1)), 400},
        {"name of 72 characters", withName(" " + kName), 400},
        {"name with percent-encoded spaces", withName("Breakout%20" + kName.substr(11)), 400},
        {"name with a dot", withName("Break.out" + kName.substr(9)), 400},
        {"playbook digit 0", withName(storage::playFileName("Breakout", "0000", 0)), 400},
        {"playbook letter", withName(padded + "0000_a.json"), 400},
        {"PIN with a space", withName(padded + "00 0_3.json"), 400},
        {"other extension", withName(padded + "0000_3.jsnn"), 400},
        {"no image_file field", "image_filename=" + kName, 400},
        {"no image_filename field", "image_file=" + base64(playJson("x")), 400},
        {"empty body", "", 400},
        {"text outside the alphabet", withText(base64(playJson("x")) + "*"), 400},
        {"a space where a plus was", withText("e30g" + std::string(" ") + "AAA"), 400},
        {"missing padding", withText(base64("{}").substr(0, 3)), 400},
        {"URL-safe alphabet", withText("-_-_"), 400},
        {"percent-encoded Base64", withText("e30%3D"), 400},
        {"not JSON", withContent("not json"), 400},
        {"JSON cut short", withContent(playJson("x").substr(0, 40)), 400},
        {"empty content", withContent(""), 400},
        {"an array", withContent("[1,2,3]"), 400},
        {"an object without players", withContent(R"({"name":"x","lines":[]})"), 400},
        {"players that are not an array", withContent(R"({"players":{"1":2}})"), 400},
        {"players nested 1,000,000 levels deep", withContent(nestedPlay(1000000)), 400},
        {"one byte over the limit", withContent(playOfSize(server::kMaxPlayBytes + 1)), 413},
    };
}

TEST_P(UploadTest, RefusedUploadsGetAOneLineReasonAndStoreNothing) {
    for (const Refusal& refusal : refusals()) {
        SCOPED_TRACE(refusal.what);
        auto result = client().Post("/hkupload.php", refusal.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, refusal.status);
        ASSERT_FALSE(result->body.empty());
        // The first line break must be the last character. Without any, find gives npos and the
        // check fails too.
        EXPECT_EQ(result->body.find('\n'), result->body.size() - 1) << result->body;
        EXPECT_TRUE(storedFiles().empty());
    }
    EXPECT_EQ(list(), "");
}

TEST_P(UploadTest, ARefusedUploadLeavesTheStoredPlayOfThatName) {
    ASSERT_EQ(upload(playJson("kept"), kName)->status, 200);
    EXPECT_EQ(upload("not a play", kName)->status, 400);
    EXPECT_EQ(download(kName)->body, playJson("kept"));
}

TEST_P(UploadTest, ABodyOverTheBodyLimitIsRefusedAndTheServerGoesOn) {
    // This limit is on the whole request body, apart from kMaxPlayBytes, which is on the decoded
    // play.
    auto result = client().Post("/hkupload.php", std::string(server::kMaxUploadBodyBytes + 1, 'A'), "");
    if (result) {
        EXPECT_EQ(result->status, 413);  // or the connection is closed before the body is sent
    }
    EXPECT_TRUE(storedFiles().empty());
    EXPECT_EQ(upload(playJson("after"), kName)->status, 200);
}

TEST_P(UploadTest, AMultipartUploadIsRefused) {
    // Both fields are good, so the multipart form itself is what earns the 415.
    httplib::MultipartFormDataItems items = {{"image_file", base64(playJson("x")), "", ""},
                                             {"image_filename", kName, "", ""}};
    auto result = client().Post("/hkupload.php", items);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 415);
    EXPECT_TRUE(storedFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(, UploadTest, everyStore(), storeName);

}  // namespace
