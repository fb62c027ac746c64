#include "services/playbook_entries.h"

#include <gtest/gtest.h>

#include "storage/settings.h"

namespace {

TEST(PlaybookEntries, NineNamesInOrderEachCarryingItsNumber) {
    storage::Settings settings;
    for (int n = 1; n <= 9; ++n) settings.playbookNames[size_t(n - 1)] = "Book " + std::to_string(n);
    struct Case {
        int except;
        std::vector<int> numbers;
    } cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1, {2, 3, 4, 5, 6, 7, 8, 9}},
        {5, {1, 2, 3, 4, 6, 7, 8, 9}},
        {9, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.except);
        auto entries = services::playbookEntries(settings, c.except);
        ASSERT_EQ(entries.size(), c.numbers.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(services::playbookNumber(entries[i]), c.numbers[i]);
            EXPECT_EQ(entries[i].caption, "Book " + std::to_string(c.numbers[i]));
        }
    }
}

}  // namespace
