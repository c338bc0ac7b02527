// The client executable with its window on Mesa's software GL, and without one when no
// window can be made: either way it runs the start-up chain to the demo table and exits 0.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gl/GlSession.h"
#include "support/WebdProcess.h"

namespace cv {
namespace {

// Runs the client executable as a child process through a shell command and judges it from
// outside, by its exit status and its printed text. Each test starts its own webd on the demo
// folder and hands it to the command builder, which points the client at that server and at a data
// folder named by the test's process id. The folder goes once the run returns, so the next test
// starts without saved data. Errors are merged into the output, so one ordered search covers both
// streams.
test::CommandRun Client(const std::string& environment, const test::WebdProcess& webd) {
    const std::string data = ::testing::TempDir() + "/cv-client-window-" + std::to_string(::getpid());
    std::filesystem::create_directories(data);
    const std::string command = environment + " " + CV_CLIENT_PATH + " --frames 600 --api " + webd.Url("/api/") +
                                " --content " + webd.Url("/content/") + " --table 1 --data " + data + " 2>&1";
    test::CommandRun run = test::RunCommand(command);
    std::filesystem::remove_all(data);
    return run;
}

void ExpectInOrder(const std::string& output, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const auto& line : lines) {
        const size_t found = output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << "\n" << output;
        // A line that is missing leaves the position alone, so the later ones are still looked for
        // from the last match.
        if (found != std::string::npos) at = found;
    }
}

TEST(ClientWindowTest, OpensItsWindowAndDrawsEveryFrame) {
    test::WebdProcess webd{CV_DEMO_DIR};
    const test::CommandRun run = Client("", webd);
    // The exit code has a meaning only after a normal exit, so a client killed by a signal stops
    // the test here.
    ASSERT_TRUE(WIFEXITED(run.Status)) << run.Output;
    EXPECT_EQ(0, WEXITSTATUS(run.Status)) << run.Output;
    ExpectInOrder(run.Output, {"corvana: window open, OpenGL 3.3", ">>> Model initialized.", "corvana: quit after 600 frames"});
    EXPECT_EQ(std::string::npos, run.Output.find("OpenGL error")) << run.Output;
}

TEST(ClientWindowTest, WithoutAWindowItSaysWhyAndRunsHeadless) {
    test::WebdProcess webd{CV_DEMO_DIR};
    const test::CommandRun run = Client("SDL_VIDEODRIVER=no-such-driver", webd);
    ASSERT_TRUE(WIFEXITED(run.Status)) << run.Output;
    EXPECT_EQ(0, WEXITSTATUS(run.Status)) << run.Output;
    // The message is matched in two pieces because the reason between them is left open.
    ExpectInOrder(run.Output, {"corvana: no window (The window cannot start: ", "); running headless",
                               ">>> Model initialized.", "corvana: quit after 600 frames"});
}

}  // namespace
}  // namespace cv
