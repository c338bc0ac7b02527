// The choice of game-state provider and the reading side of the local save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/EngineGameStateProviderFactory.h"
#include "app/LocalGameStateProvider.h"
#include "model/Config.h"
#include "model/Model.h"
#include "service/JsonConverterService.h"
#include "support/CapturingLogger.h"

namespace cv::test {
namespace {

class LocalSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_shared<CapturingLogger>();
        Config::Instance().SetLog(log);
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        folder = std::filesystem::temp_directory_path() /
                 ("cv-save-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream file(folder / name, std::ios::binary);
        file << text;
    }

    std::shared_ptr<CapturingLogger> log;
    std::filesystem::path folder;
};

TEST_F(LocalSaveTest, TheFactoryGivesALocalSaveOnlyToTablesPlayedOnOneDevice) {
    struct Case {
        ModelMode Mode;
        PlayMode Play;
        bool HasContent;
        bool Local;
    };
    const Case cases[] = {
        {ModelMode::Game, PlayMode::HotSeat, true, true},    {ModelMode::Demo, PlayMode::HotSeat, true, true},
        {ModelMode::DemoGame, PlayMode::Solo, true, true},   {ModelMode::Demo, PlayMode::Solo, true, true},
        {ModelMode::Demo, PlayMode::Online, true, false},    {ModelMode::Game, PlayMode::Online, true, false},
        {ModelMode::Preview, PlayMode::HotSeat, true, false}, {ModelMode::Setup, PlayMode::Solo, true, false},
        {ModelMode::Undefined, PlayMode::Solo, true, false}, {ModelMode::Demo, PlayMode::HotSeat, false, false},
    };
    EngineGameStateProviderFactory factory(folder.string());
    Model& model = Model::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Mode) + " " + EnumName(c.Play) + (c.HasContent ? " content" : " no content"));
        model.Clear();
        model.SetMode(c.Mode);
        if (c.HasContent) model.SetContentId(1234);
        Config::Instance().SetPlayMode(c.Play);
        auto provider = factory.Create(model, Config::Instance());
        auto local = std::dynamic_pointer_cast<LocalGameStateProvider>(provider);
        EXPECT_EQ(static_cast<bool>(local), c.Local);
        if (!c.Local) {
            EXPECT_TRUE(std::dynamic_pointer_cast<DefaultGameStateProvider>(provider));
        }
        if (local) {
            EXPECT_EQ(local->ContentId(), 1234);
            EXPECT_EQ(local->DataFolder(), folder.string());
        }
    }
}

TEST_F(LocalSaveTest, TheSavePathIsMadeFromContentIdAndVersion) {
    LocalGameStateProvider provider(1234, nullptr, "/data");
    EXPECT_EQ(provider.SavePath(), "/data/cv-mobile-save-1234.txt");
    provider.SetVersion("2.1.0.0.3");
    EXPECT_EQ(provider.SavePath(), "/data/cv-mobile-save-1234-2.1.0.0.3.txt");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "SET VERSION: 2.1.0.0.3"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "GET SAVE PATH, VERSION: -2.1.0.0.3"));
}

TEST_F(LocalSaveTest, GetStateReadsTheSaveFileEachTime) {
    LocalGameStateProvider provider(77, nullptr, folder.string());
    provider.SetVersion("1.0");
    EXPECT_FALSE(provider.GetState());  // no file yet

    Write("cv-mobile-save-77-1.0.txt",
          R"({"Elements":[{"GameSetupElementId":5,"ElementId":100,"Properties":"{\"Locked\":true}"}],)"
          R"("TurnbasedCurrentPlayer":2,"CameraSerttings":{"Blue":[{"Zoom":3}]}})");
    auto state = provider.GetState();
    ASSERT_TRUE(state);
    ASSERT_TRUE(state->Elements);
    ASSERT_EQ(state->Elements->size(), 1u);
    EXPECT_EQ((*state->Elements)[0].GameSetupElementId, 5);
    EXPECT_EQ((*state->Elements)[0].ElementId, 100);
    EXPECT_EQ((*state->Elements)[0].Properties, R"({"Locked":true})");
    EXPECT_EQ(state->TurnbasedCurrentPlayer, SeatColor::Red);
    ASSERT_TRUE(state->CameraSerttings);
    EXPECT_EQ(state->CameraSerttings->count(SeatColor::Blue), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Debug, ">>>>>>>>>>>>>>>> Deserialized state, elements count: 1"));

    // A later call sees the file as it is then; an empty list is a save of no elements.
    Write("cv-mobile-save-77-1.0.txt", R"({"Elements":[]})");
    state = provider.GetState();
    ASSERT_TRUE(state && state->Elements);
    EXPECT_TRUE(state->Elements->empty());
    EXPECT_EQ(state->TurnbasedCurrentPlayer, SeatColor::Unknown);
    EXPECT_FALSE(state->CameraSerttings);
}

TEST_F(LocalSaveTest, AnEmptyOrDamagedSaveGivesNoState) {
    LocalGameStateProvider provider(78, nullptr, folder.string());
    for (const char* text : {"", "null", "{\"Elements\": [", "{\"Elements\": \"x\"}", "[1,2]"}) {
        SCOPED_TRACE(text);
        Write("cv-mobile-save-78.txt", text);
        EXPECT_FALSE(provider.GetState());
    }
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to read the saved state"));
}

}  // namespace
}  // namespace cv::test
