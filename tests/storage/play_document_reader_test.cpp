// The play document reader on texts that a parser which reads only what it needs could get
// wrong: it must refuse what a full JSON parse refuses, and read the rest the same way.
#include <gtest/gtest.h>

#include <string>

#include "storage/play_document.h"
#include "storage_fixture.h"

namespace {

// One frame of 210 values: slot n holds n, as text, with `first` in place of slot 1.
std::string frameText(const std::string& first = "1") {
    // The first value goes in as raw text, so it may be malformed or nested while the 209 values
    // behind it stay well formed.
    std::string text = first;
    for (int n = 2; n <= 210; ++n) text += "," + std::to_string(n);
    return text;
}

// Each text goes through a real file and loadPlayDocument, so reading the file is covered along
// with the parse.
class PlayDocumentReader : public StorageTest {
protected:
    std::optional<storage::PlayDocument> load(const std::string& text) {
        // Each call overwrites the same file, so no case sees the text of the one before it.
        write(at("play.json"), text);
        return storage::loadPlayDocument(files, "play.json");
    }
};

}  // namespace

TEST_F(PlayDocumentReader, RefusesWhatIsNotJsonAnywhereInTheDocument) {
    // A valid frame goes into the cases whose defect lies outside players, so that the defect
    // alone can cause the refusal.
    const std::string players = "\"players\":[" + frameText() + "]";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"text after the object", "{" + players + "} x"},
        {"a second object", "{" + players + "}{}"},
        {"a bad atom in a key the play does not use", "{\"field\":tru," + players + "}"},
        {"a bad number in a key the play does not use", "{\"field\":1.," + players + "}"},
        {"a bad atom nested in an unused value", "{\"x\":{\"y\":[nul]}," + players + "}"},
        {"a bad escape in an unused string", "{\"name\":\"a\\qb\"," + players + "}"},
        {"a bad atom among the values", "{\"players\":[" + frameText("fals") + "]}"},
        {"a bad number among the values", "{\"players\":[" + frameText("-") + "]}"},
        {"a bad atom in a nested slot", "{\"players\":[" + frameText("[1,x]") + "]}"},
        {"a missing comma", "{\"players\":[" + frameText("1 2") + "]}"},
        {"invalid UTF-8 in a string", "{\"description\":\"\xff\"," + players + "}"},
    };
    for (const Case& c : cases) EXPECT_FALSE(load(c.text)) << c.what;
    // The same players text loads here, which shows that the refusals above come from what was
    // added to it.
    EXPECT_TRUE(load("{" + players + "}  \n")) << "white space may follow";
}

TEST_F(PlayDocumentReader, ReadsKeysAndValuesAsAParsedObjectHasThem) {
    auto doc = load("{\"pla\\u0079ers\":[" + frameText("1e2") + "],\"description\":\"caf\\u00e9 \\\"x\\\"\"," +
                    "\"showOffence\":true,\"showOffence\":false,\"lines\":[3,\"4\",5.5],\"field\":{\"a\":[1,{}]}}");
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->frames.size(), 1u);
    EXPECT_EQ(doc->frames[0].get(1), model::Slot::number(100)) << "an escaped key, an exponent";
    EXPECT_EQ(doc->frames[0].get(210), model::Slot::number(210));
    EXPECT_EQ(doc->description, "caf\xC3\xA9 \"x\"");
    EXPECT_EQ(doc->redToFormation, false) << "the last of a repeated key";
    EXPECT_FALSE(doc->blueToFormation);
    ASSERT_EQ(doc->playerLooks.size(), 3u);
    EXPECT_EQ(doc->playerLooks[0], 3);
    // The quoted "4" is not converted to a number, but it keeps its place, so 5.5 is still the
    // third entry.
    EXPECT_FALSE(doc->playerLooks[1]);
    EXPECT_EQ(doc->playerLooks[2], 5.5);
}

TEST_F(PlayDocumentReader, AValueOfTheWrongTypeForAKeyIsIgnored) {
    // A wrong type costs only its own key: the description stays empty, the looks stay empty, and
    // the frame beside them still loads.
    auto doc = load("{\"players\":[" + frameText() + "],\"description\":7,\"showDefense\":\"yes\",\"lines\":{}}");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->frames.size(), 1u);
    EXPECT_EQ(doc->description, "");
    EXPECT_FALSE(doc->blueToFormation);
    EXPECT_TRUE(doc->playerLooks.empty());
}
