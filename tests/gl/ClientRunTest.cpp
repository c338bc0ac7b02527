// scripts/run as a player starts it, on what is built: roomd and webd on free ports, the client
// on the demo table in its window on Xvfb (no display given), a screenshot once the scene has
// loaded. The run ends by itself after its frames, and takes its servers with it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/content/Texture2D.h"
#include "gl/GlPictures.h"
#include "gl/GlSession.h"

namespace cv {
namespace {

// A folder of the test's own, removed at the end.
struct TemporaryFolder {
    TemporaryFolder() {
        char pattern[] = "/tmp/cv-run-data-XXXXXX";
        if (mkdtemp(pattern)) Path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!Path.empty()) std::filesystem::remove_all(Path, ignored);
    }
    std::string Path;
};

// `environment`: further "NAME=VALUE" words (or "-u NAME") for env; by default the client's
// data goes to a folder of the test's own, never to the user's.
test::CommandRun RunScript(const std::string& arguments, const std::string& environment) {
    const std::string build = std::filesystem::path(CV_CLIENT_PATH).parent_path().string();
    const std::string script = std::filesystem::path(CV_ASSETS_DIR).parent_path().string() + "/scripts/run";
    // No display and no SDL driver of the tests: the script must find its own way to a window.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + environment +
                                " CV_SKIP_BUILD=1 CV_BUILD_DIR=" + build + " " + script + " " + arguments + " 2>&1";
    return test::RunCommand(command);
}

// The process ids the script names for its servers.
std::vector<pid_t> ServerPids(const std::string& output) {
    std::vector<pid_t> pids;
    static const std::regex pid(R"((roomd|webd) \(pid (\d+)\))");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), pid); it != std::sregex_iterator(); ++it)
        pids.push_back(static_cast<pid_t>(std::stol((*it)[2].str())));
    return pids;
}

// The pixels of a card face's colour (red 200, 40, 40 or blue 40, 70, 200 before lighting:
// one channel well above both others; the table's brown and the grey backs are not), and the
// mean column they lie in.
struct Face {
    int Count = 0;
    double MeanX = 0;
};

Face FaceOf(const Texture2D& shot, int channel) {
    Face face;
    double sum = 0;
    for (int32_t y = 0; y < shot.Height(); ++y)
        for (int32_t x = 0; x < shot.Width(); ++x) {
            const test::Rgba p = test::At(shot, x, y);
            const int c[3] = {p.r, p.g, p.b};
            const int others = std::max(c[(channel + 1) % 3], c[(channel + 2) % 3]);
            if (c[channel] > 60 && c[channel] > 2 * others) {
                ++face.Count;
                sum += x;
            }
        }
    if (face.Count > 0) face.MeanX = sum / face.Count;
    return face;
}

TEST(ClientRunTest, ScriptsRunShowsTheDemoTableOnXvfbAndEndsItsServers) {
    const std::string shotPath = ::testing::TempDir() + "/cv-run-shot-" + std::to_string(::getpid()) + ".png";
    std::filesystem::remove(shotPath);
    const TemporaryFolder data;
    const test::CommandRun run = RunScript("--frames 600 --screenshot " + shotPath, "CV_DATA_DIR=" + data.Path);

    const auto pids = ServerPids(run.Output);
    EXPECT_EQ(2u, pids.size()) << run.Output;
    for (pid_t pid : pids) EXPECT_TRUE(::kill(pid, 0) == -1 && errno == ESRCH) << "server " << pid << " still runs";
    EXPECT_NE(std::string::npos, run.Output.find("run: no display; the window opens on Xvfb")) << run.Output;
    EXPECT_NE(std::string::npos, run.Output.find("corvana: window open, OpenGL")) << run.Output;

    ASSERT_TRUE(WIFEXITED(run.Status)) << run.Output;
    EXPECT_EQ(0, WEXITSTATUS(run.Status)) << run.Output;
    std::ifstream in(shotPath, std::ios::binary);
    ASSERT_TRUE(in) << "no screenshot\n" << run.Output;
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D shot(1, 1);
    ASSERT_TRUE(shot.LoadImage(png));
    EXPECT_EQ(1280, shot.Width());
    EXPECT_EQ(720, shot.Height());
    test::Keep(shot, "client-run");
    // The demo table's two open cards: the red one left of the middle (x -10), the blue one
    // right of it (x 10); the red card on top of the deck lies behind them, in the middle.
    const Face red = FaceOf(shot, 0), blue = FaceOf(shot, 2);
    // How large they show depends on the camera's fit of the table, not on this test.
    EXPECT_GT(red.Count, 1000) << "the red cards";
    EXPECT_GT(blue.Count, 500) << "the blue card";
    EXPECT_LT(red.MeanX, shot.Width() / 2.0) << "the red card on the left";
    EXPECT_GT(blue.MeanX, shot.Width() / 2.0 + 20) << "the blue card on the right";
    std::filesystem::remove(shotPath);
}

// Without CV_DATA_DIR the run keeps its data in the user's data folder by the XDG rules, so
// the game it saves at its end is there for the next run; CV_DATA_DIR still wins.
TEST(ClientRunTest, ScriptsRunKeepsTheGameInTheUsersDataFolder) {
    const TemporaryFolder home;
    const std::string expected = home.Path + "/corvana";
    const test::CommandRun run = RunScript("--headless --frames 900", "-u CV_DATA_DIR XDG_DATA_HOME=" + home.Path);
    ASSERT_TRUE(WIFEXITED(run.Status)) << run.Output;
    EXPECT_EQ(0, WEXITSTATUS(run.Status)) << run.Output;
    EXPECT_NE(std::string::npos, run.Output.find("run: saves and settings in " + expected)) << run.Output;
    EXPECT_TRUE(std::filesystem::exists(expected + "/cv-mobile-save-1-1.0.0.2.txt")) << run.Output;
}

}  // namespace
}  // namespace cv
