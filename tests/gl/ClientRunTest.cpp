// scripts/run as a player starts it, on what is built: roomd and webd on free ports, the client
// on the card table in its window on Xvfb (no display given), a screenshot once the scene has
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
#include <set>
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

// The card table as the first player sees it: the face-up cards lie in the middle of the view
// (their paper is near white), the table's felt round them, and beyond the table's rim the
// lounge's floor fills the rest of the view.
bool IsPaper(const test::Rgba& p) { return p.r > 200 && p.g > 200 && p.b > 185 && std::abs(p.r - p.g) < 16; }
bool IsFelt(const test::Rgba& p) { return p.g > p.r + 30 && p.g > p.b + 10; }
bool IsClear(const test::Rgba& p) { return p.r + p.g + p.b < 24; }

struct Box {
    int32_t X0, Y0, X1, Y1;
};

// The box of the paper in the middle of the view: the cards' faces.
Box PaperBox(const Texture2D& shot) {
    Box box{shot.Width(), shot.Height(), -1, -1};
    for (int32_t y = shot.Height() / 3; y < shot.Height() * 3 / 4; ++y)
        for (int32_t x = shot.Width() / 4; x < shot.Width() * 3 / 4; ++x)
            if (IsPaper(test::At(shot, x, y))) {
                box = {std::min(box.X0, x), std::min(box.Y0, y), std::max(box.X1, x), std::max(box.Y1, y)};
            }
    return box;
}

TEST(ClientRunTest, ScriptsRunShowsTheCardTableWithDrawnCardsInItsLoungeOnXvfbAndEndsItsServers) {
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
    // The card table's face-up cards show their pictures: inside their box, beside their paper,
    // black pips and letters and the court figures' colours, many more than the few colours of a
    // plain face.
    const Box cards = PaperBox(shot);
    ASSERT_GT(cards.X1 - cards.X0, 200) << "no row of face-up cards";
    ASSERT_GT(cards.Y1 - cards.Y0, 40) << "no row of face-up cards";
    std::set<int> colours;
    int ink = 0;
    for (int32_t y = cards.Y0; y <= cards.Y1; ++y)
        for (int32_t x = cards.X0; x <= cards.X1; ++x) {
            const test::Rgba p = test::At(shot, x, y);
            if (IsFelt(p)) continue;
            colours.insert((p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4));
            ink += p.r < 90 && p.g < 90 && p.b < 90;
        }
    EXPECT_GT(colours.size(), 24u) << "the cards' faces show no pictures";
    EXPECT_GT(ink, 300) << "no pips or letters on the cards";
    // Beyond the table the lounge's floor (the skybox's lower picture) fills the view, never the
    // camera's clear colour; the far corners show its wooden planks.
    int clear = 0;
    for (int32_t y = 0; y < shot.Height(); ++y)
        for (int32_t x = 0; x < shot.Width(); ++x) clear += IsClear(test::At(shot, x, y));
    EXPECT_EQ(0, clear) << "the background shows through";
    for (const int32_t x : {8, shot.Width() - 8}) {
        const test::Rgba corner = test::At(shot, x, 6);
        EXPECT_TRUE(corner.r > corner.g && corner.g > corner.b && !IsFelt(corner))
            << "no floor in the corner at x " << x << ": " << int(corner.r) << ", " << int(corner.g) << ", " << int(corner.b);
    }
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
    // The card table's save (its name carries the table and its version).
    bool saved = false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(expected, error))
        saved = saved || entry.path().filename().string().rfind("cv-mobile-save-2-", 0) == 0;
    EXPECT_TRUE(saved) << run.Output;
}

}  // namespace
}  // namespace cv
