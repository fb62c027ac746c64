// GET /healthz, for a load balancer: 200 while the store answers, 503 when it does not.
#include "server_fixture.h"

using namespace server_testing;

namespace {

using HealthTest = ServerTest;

TEST_P(HealthTest, IsOkWhileTheStoreAnswers) {
    auto result = client().Get("/healthz");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "OK\n");
    EXPECT_EQ(result->get_header_value("Cache-Control"), "no-store");
}

INSTANTIATE_TEST_SUITE_P(, HealthTest, everyStore(), storeName);

// The database store's outage is in shared_database_test.cpp.
TEST(DirectoryStoreHealth, IsUnavailableOnceItsDirectoryIsGone) {
    TempDir root;
    std::filesystem::create_directory(root.path() / "plays");
    server::DirectoryStore store(root.path() / "plays");
    EXPECT_TRUE(store.check().ok());
    std::filesystem::remove(root.path() / "plays");
    model::Result<bool, server::StoreStatus> gone = store.check();
    EXPECT_EQ(gone.kind, server::StoreStatus::Unavailable);
    EXPECT_NE(gone.error.find("plays"), std::string::npos) << gone.error;
}

}  // namespace
