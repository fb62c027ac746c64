// The soak's delta debugging, on a made-up fault over a long random sequence of inputs.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "soak/reduce.h"

namespace {

// A long run of inputs, each a value from 0 to 4999: a value given comes once in 5,000.
std::vector<int> randomInputs(size_t count) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> value(0, 4999);
    std::vector<int> inputs(count);
    for (int& v : inputs) v = value(rng);
    return inputs;
}

// A fault that shows at the input completing `pattern` in order, other inputs in between.
soak::Trial faultAfter(const std::vector<int>& inputs, const std::vector<int>& pattern, int& trials) {
    return [&inputs, pattern, &trials](const std::vector<size_t>& indices) -> std::optional<size_t> {
        ++trials;
        if (pattern.empty()) return 0;
        size_t matched = 0;
        for (size_t i = 0; i < indices.size(); ++i)
            if (inputs[indices[i]] == pattern[matched] && ++matched == pattern.size()) return i + 1;
        return std::nullopt;
    };
}

// The inputs up to the first fault, as the soak's run stops there.
size_t inputsUpToTheFault(const std::vector<int>& inputs, const std::vector<int>& pattern) {
    std::vector<size_t> all(inputs.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    int trials = 0;
    return faultAfter(inputs, pattern, trials)(all).value();
}

}  // namespace

TEST(Reduce, ShrinksALongRunToTheFewInputsTheFaultNeeds) {
    const std::vector<int> inputs = randomInputs(200000);
    const std::vector<std::vector<int>> patterns = {{7, 42}, {3, 3, 3, 8}, {1, 2, 3, 4, 5, 6}, {99}};
    for (const std::vector<int>& pattern : patterns) {
        SCOPED_TRACE(testing::Message() << pattern.size() << " inputs in the pattern");
        int trials = 0;
        const soak::Trial trial = faultAfter(inputs, pattern, trials);
        const size_t count = inputsUpToTheFault(inputs, pattern);

        const soak::Reduction r = soak::reduce(count, trial, 10000);

        EXPECT_TRUE(r.minimal);
        EXPECT_EQ(r.trials, trials);
        ASSERT_TRUE(trial(r.kept).has_value()) << "the reduced inputs no longer fail";
        std::vector<int> values;
        for (size_t i : r.kept) values.push_back(inputs[i]);
        EXPECT_EQ(values, pattern);
        for (size_t drop = 0; drop < r.kept.size(); ++drop) {
            std::vector<size_t> fewer = r.kept;
            fewer.erase(fewer.begin() + long(drop));
            EXPECT_FALSE(trial(fewer).has_value()) << "input " << r.kept[drop] << " could go too";
        }
        // The halving finds the few needed inputs among thousands without trying them one by one.
        EXPECT_LT(r.trials, 600);
    }
}

// Out of trials, the reduction still hands back inputs that fail.
TEST(Reduce, StopsAtTheLimitWithInputsThatStillFail) {
    const std::vector<int> inputs = randomInputs(200000);
    const std::vector<int> pattern = {1, 2, 3, 4, 5, 6};
    int trials = 0;
    const soak::Trial trial = faultAfter(inputs, pattern, trials);
    const size_t count = inputsUpToTheFault(inputs, pattern);
    for (int limit : {0, 1, 10, 40}) {
        SCOPED_TRACE(testing::Message() << "at most " << limit << " trials");
        trials = 0;
        const soak::Reduction r = soak::reduce(count, trial, limit);
        EXPECT_FALSE(r.minimal);
        EXPECT_EQ(r.trials, limit);
        EXPECT_EQ(trials, limit);
        EXPECT_TRUE(trial(r.kept).has_value());
        EXPECT_LE(r.kept.size(), count);
    }
}
