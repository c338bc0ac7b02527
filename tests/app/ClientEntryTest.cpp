// The client executable started headless for a few hundred frames against webd serving the
// demo table: it exits 0, and its log shows the way through the start-up chain to the loaded
// model of the demo table.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/WebdProcess.h"

namespace cv {
namespace {

TEST(ClientEntryTest, RunsHeadlessThroughTheStartUpChainToTheDemoTable) {
    test::WebdProcess webd{CV_DEMO_DIR};
    const std::string data = ::testing::TempDir() + "/cv-client-entry-" + std::to_string(::getpid());
    std::filesystem::create_directories(data);
    const std::string command = std::string(CV_CLIENT_PATH) + " --headless --frames 600 --api " + webd.Url("/api/") +
                                " --content " + webd.Url("/content/") + " --table 1 --data " + data + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(data);

    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(0, WEXITSTATUS(status)) << output;
    size_t at = 0;
    for (const char* line : {"Url variables: Mode = Demo-Online, ContentId = 1", "Registering sounds.", "User authorized: ",
                             ">>> Model initialized.", "corvana: quit after 600 frames"}) {
        const size_t found = output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << "\n" << output;
        if (found != std::string::npos) at = found;
    }
}

}  // namespace
}  // namespace cv
