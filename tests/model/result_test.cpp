// A result's kind alone says whether the call failed: a success may carry a note for the log,
// and a failure whose kind says it all may carry no text.
#include <gtest/gtest.h>

#include <string>

#include "model/result.h"

namespace {

enum class Why { Ok, Missing, Broken };

TEST(Result, TheKindAloneTellsSuccessFromFailure) {
    struct Case {
        const char* what;
        model::Result<int, Why> result;
        bool ok;
    } cases[] = {
        {"a value", 7, true},
        {"a value with a note", [] {
             model::Result<int, Why> noted(7);
             noted.error = "two rows were left out";
             return noted;
         }(), true},
        {"a failure with its reason", {Why::Broken, "the disk is full"}, false},
        {"a failure its kind says all of", Why::Missing, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result.ok(), c.ok) << c.what;
}

TEST(Result, ThePlainFormIsAFailureWhenGivenAReason) {
    const model::Result<> done;
    const model::Result<> failed = std::string("could not rename a to b: No space left on device");
    const model::Result<> unexplained = std::string();
    EXPECT_TRUE(done.ok());
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.kind, model::Failure::Failed);
    EXPECT_FALSE(unexplained.ok()) << "a failure stays one even when its reason is lost";
}

}  // namespace
