#include "server_fixture.h"

using namespace server_testing;

namespace {

using BindTest = ServerTest;

// Two servers sharing a port would each get part of the uploads and list only their own.
TEST_P(BindTest, ASecondServerCannotTakeAPortInUse) {
    TempDir otherDir;
    server::DirectoryStore otherStore(otherDir.path());
    server::PlayServer other(otherStore, [](const std::string&) {});
    EXPECT_EQ(other.bind("127.0.0.1", port), -1);
}

INSTANTIATE_TEST_SUITE_P(, BindTest, everyStore(), storeName);

}  // namespace
