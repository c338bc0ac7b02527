// The client's composition as it runs: booted as src/client boots it (every layer's
// Provide), in each client mode, with the demo table loaded. Every optional look-up that
// found nothing (the injector notes them) and every stand-in made in place of a real
// collaborator (each records itself) must be on the explained list of CompositionGaps.h,
// in tests/support, which the README names.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/BindingTables.h"
#include "app/mvcs/Config.h"
#include "app/signals/ApplicationSignals.h"
#include "app/startup/ProvidedSteps.h"
#include "base/StandIns.h"
#include "engine/runtime/Screen.h"
#include "support/CompositionGaps.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "support/ClientFixture.h"
#include "support/FramePump.h"

namespace cv {
namespace {

struct ModeCase {
    const char* Name;
    ClientMode Mode;
    // The shell's start table (the demo table), hot seat or online; none where the mode
    // loads its own content (setup, preview).
    enum class Table { None, HotSeat, Online } StartTable;
    // The content the mode loads: the demo setup, or for the preview the demo's element.
    int64_t ContentId = 1;
};

class CompositionTest : public test::ClientFixture, public ::testing::WithParamInterface<ModeCase> {
protected:
    CompositionTest() : ClientFixture("cv-composition") {}

    void SetUp() override {
        ClientFixture::SetUp();
        Screen::SetSize(1280, 720);
        StandIns::ResetForTests();
    }

    // Boots the client in the case's mode: the mode is set as the start variables would set
    // it, right before the client mode is configured.
    void BootInMode(const ModeCase& mode) {
        std::optional<Main::StartTable> table;
        if (mode.StartTable != ModeCase::Table::None) {
            table = DemoTable();
            table->Online = mode.StartTable == ModeCase::Table::Online;
            table->GuestName = "Ann";
        }
        _mode = mode;
        ClientFixture::Boot(table);
    }
    void Provided() override {
        auto configure = ProvidedSteps::Find(ProvidedSteps::ConfigureClientMode);
        ASSERT_TRUE(configure);
        const ModeCase wanted = _mode;
        auto make = configure->Make;
        configure->Make = [make, wanted](Injector& injector) {
            if (auto config = std::dynamic_pointer_cast<mvcs::Config>(injector.Get<IConfig>())) {
                config->SetMode(wanted.Mode);
                config->SetContentId(wanted.ContentId);
            }
            return make(injector);
        };
        ProvidedSteps::Provide(ProvidedSteps::ConfigureClientMode, *configure);
    }

    // What the running client lacked: the binding tables' rows no layer binds, its
    // injector's misses and the stand-ins made.
    std::vector<std::string> Recorded() {
        std::vector<std::string> all;
        for (const auto& row : BindingTables::Unbound()) all.push_back("unbound row " + row);
        for (const auto& miss : context->Injections().Misses()) all.push_back(miss);
        for (auto& standIn : StandIns::Recorded()) all.push_back(std::move(standIn));
        return all;
    }

private:
    ModeCase _mode{};
};

TEST_P(CompositionTest, LacksNothingButTheListedGaps) {
    BootInMode(GetParam());
    ASSERT_TRUE(test::RunFramesUntil([&] { return scenesLoaded > 0; }, 20000)) << Dump();
    // A little play time: the table settles and its panels open.
    test::RunFrames(60);

    std::set<std::string> listed;
    for (const auto& gap : test::CompositionGaps()) listed.emplace(gap.What);
    std::vector<std::string> unexpected;
    for (const auto& what : Recorded())
        if (!listed.contains(what)) unexpected.push_back(what);
    std::string text;
    for (const auto& what : unexpected) text += "\n  " + what;
    EXPECT_TRUE(unexpected.empty()) << GetParam().Name << " lacks what the list does not name:" << text;
}

INSTANTIATE_TEST_SUITE_P(EveryClientMode, CompositionTest,
                         ::testing::Values(ModeCase{"DemoHotSeat", ClientMode::Demo, ModeCase::Table::HotSeat},
                                           ModeCase{"DemoOnline", ClientMode::Demo, ModeCase::Table::Online},
                                           ModeCase{"GameHotSeat", ClientMode::Game, ModeCase::Table::HotSeat},
                                           ModeCase{"GameOnline", ClientMode::Game, ModeCase::Table::Online},
                                           ModeCase{"DemoGame", ClientMode::DemoGame, ModeCase::Table::HotSeat},
                                           ModeCase{"Setup", ClientMode::Setup, ModeCase::Table::None},
                                           ModeCase{"Preview", ClientMode::Preview, ModeCase::Table::None, 20}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each entry of the list is named where the README says what the client does not do.
TEST(CompositionGapsTest, TheReadmeNamesEveryGap) {
    std::ifstream file(std::string(CV_DEMO_DIR) + "/../../README.md");
    ASSERT_TRUE(file) << "no README";
    const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto from = readme.find("## What it does not do");
    ASSERT_NE(std::string::npos, from);
    const auto to = readme.find("\n## ", from + 1);
    const std::string section = readme.substr(from, to == std::string::npos ? std::string::npos : to - from);
    for (const auto& gap : test::CompositionGaps()) {
        EXPECT_NE(std::string::npos, section.find(std::string(gap.Readme))) << gap.What;
        EXPECT_FALSE(gap.Reason.empty()) << gap.What;
    }
}

}  // namespace
}  // namespace cv
