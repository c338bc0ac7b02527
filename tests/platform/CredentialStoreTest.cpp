// The protected credential store: readable by the user only, kept across restarts, whole
// after a failed write, and silent about its values.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "model/Config.h"
#include "platform/prefs/FileCredentialStore.h"
#include "support/CapturingLogger.h"

namespace cv::test {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder under the system's temporary directory and a new capturing
// logger, so the store works on real files and its log can be searched. The tests tell memory from
// disk by opening a second store on the same folder.
class CredentialStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().SetLog(log);
        // The process id and the test's name keep parallel runs and neighbouring tests out of this
        // folder.
        folder = fs::temp_directory_path() / ("cv-credentials-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Keeps the nine read, write and execute bits, so a sticky or set-id bit cannot upset a
    // comparison with ownerOnly.
    fs::perms Mode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
    fs::path folder;
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
};

TEST_F(CredentialStoreTest, SecretsAreKeptForTheUserOnlyAcrossRestarts) {
    ::umask(0);  // even with nothing masked, the file is the user's alone
    {
        FileCredentialStore store(folder.string());
        EXPECT_FALSE(store.Get("Session"));
        ASSERT_TRUE(store.Set("Session", "token-abc"));
        ASSERT_TRUE(store.Set("DemoAccount", "guest-9"));
        EXPECT_EQ(Mode(store.Path()), ownerOnly);
        // A successful Set must leave no temporary file behind, since it would hold the secrets
        // too.
        EXPECT_FALSE(fs::exists(store.Path() + ".tmp"));
        ASSERT_TRUE(store.Remove("DemoAccount"));
    }
    // The first store is gone by now, so what this one answers can only come from the file.
    FileCredentialStore reopened(folder.string());
    EXPECT_EQ(reopened.Get("Session"), "token-abc");
    EXPECT_FALSE(reopened.Get("DemoAccount"));
    EXPECT_FALSE(log->ContainsAny("token-abc"));
}

TEST_F(CredentialStoreTest, AFileFoundReadableByOthersIsNarrowed) {
    const fs::path path = folder / FileCredentialStore::FileName;
    std::ofstream(path) << R"({"Session": "t"})";
    // The file starts as 0644. Opening the store and reading one value must bring it to 0600,
    // without a Set.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    FileCredentialStore store(folder.string());
    EXPECT_EQ(store.Get("Session"), "t");
    EXPECT_EQ(Mode(path), ownerOnly);
}

TEST_F(CredentialStoreTest, ADamagedFileStartsEmptyWithoutQuotingIt) {
    // The text ends inside the string value, so it cannot be parsed as JSON.
    std::ofstream(folder / FileCredentialStore::FileName) << R"({"Session": "half-a-tok)";
    FileCredentialStore store(folder.string());
    EXPECT_FALSE(store.Get("Session"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "unreadable"));
    EXPECT_FALSE(log->ContainsAny("half-a-tok"));
    EXPECT_TRUE(store.Set("Session", "new"));
    EXPECT_EQ(FileCredentialStore(folder.string()).Get("Session"), "new");
}

TEST_F(CredentialStoreTest, AFailedWriteKeepsThePreviousSecretsAndLogsNoValue) {
    FileCredentialStore store(folder.string());
    ASSERT_TRUE(store.Set("Session", "old-token"));
    // The temporary file's place is taken by a folder: nothing can be written.
    fs::create_directory(store.Path() + ".tmp");
    EXPECT_FALSE(store.Set("Session", "new-token"));
    EXPECT_FALSE(store.Remove("Session"));
    // Memory must not run ahead of the disk: after a refused change the open store still answers
    // what the file holds.
    EXPECT_EQ(store.Get("Session"), "old-token");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "The credential 'Session' could not be stored"));
    EXPECT_FALSE(log->ContainsAny("new-token"));
    EXPECT_EQ(FileCredentialStore(folder.string()).Get("Session"), "old-token");
}

}  // namespace
}  // namespace cv::test
