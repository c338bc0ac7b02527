// The choice of game-state provider and the reading side of the local save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/EngineGameStateProviderFactory.h"
#include "app/LocalGameStateProvider.h"
#include "base/Random.h"
#include "base/RandomProvider.h"
#include "commands/table/BaseTableAction.h"
#include "model/elements/Card.h"
#include "model/Config.h"
#include "model/containers/Deck.h"
#include "model/states/ElementStateInfo.h"
#include "model/Model.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "service/records/BehaviourInfo.h"
#include "service/json/JsonRecord.h"
#include "service/records/ManifestInfo.h"
#include "service/records/TurnbasedInfo.h"
#include "service/json/JsonConverterService.h"
#include "support/CapturingLogger.h"
#include "support/Fixtures.h"

namespace cv::test {
namespace {

// Runs the local save against real files in a temporary folder of each test, with the shared
// Config and Model as the only other state. The reading tests put raw text in the file and call
// GetState; the writing tests fill the Model with a small table and let a provider turn it into
// text at Ping. A provider writes only between InitSession and StopSaving, so a test that expects
// a write, or a failed one, has to start the session first. The last test joins both halves: a
// table is built, saved and built again from its file. Config and Model outlive each test, so
// whatever a test changes there has to be put back.
class LocalSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_shared<CapturingLogger>();
        Config::Instance().SetLog(log);
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        // The running test's name is part of the folder, so one test never reads the save of
        // another. The suite's name is not, so tests of the two fixtures here need different
        // names.
        folder = std::filesystem::temp_directory_path() /
                 ("cv-save-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    // GoogleTest runs this after a failed ASSERT in the test body too, so the folder goes in that
    // case as well.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Opening the file cuts it to nothing first, so a second Write replaces the save rather than
    // adding to it. The stream closes on return, so the text is on disk before the next GetState.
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
    // Three things must hold together: a Game, Demo or DemoGame mode, hot-seat or solo play, and a
    // content id. The rows below the second each break one of them; the last has the mode and play
    // of the second row and lacks only the content.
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
        // The nine cases before the last set content id 1234; the last one counts as having no
        // content only because this clears it.
        model.Clear();
        model.SetMode(c.Mode);
        if (c.HasContent) model.SetContentId(1234);
        Config::Instance().SetPlayMode(c.Play);
        auto provider = factory.Create(model, Config::Instance());
        // The cast gives null for any other kind of provider, so the pointer doubles as the answer
        // to whether the save is local.
        auto local = std::dynamic_pointer_cast<LocalGameStateProvider>(provider);
        EXPECT_EQ(static_cast<bool>(local), c.Local);
        // A null provider would fail here too: the factory has to return a default provider, not
        // nothing.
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
    // A null model is enough here, since the path needs only the folder, the content id and the
    // version.
    LocalGameStateProvider provider(1234, nullptr, "/data");
    EXPECT_EQ(provider.SavePath(), "/data/cv-mobile-save-1234.txt");
    provider.SetVersion("2.1.0.0.3");
    EXPECT_EQ(provider.SavePath(), "/data/cv-mobile-save-1234-2.1.0.0.3.txt");
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "SET VERSION: 2.1.0.0.3"));
    // The version is logged with the dash that joins it to the name, hence "-2.1.0.0.3"; without a
    // version the dash is left out of the name as well.
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "GET SAVE PATH, VERSION: -2.1.0.0.3"));
}

// The version comes from the service's setup record and becomes part of a file name: one
// that would name another folder or cut the name short is refused, and the save keeps the
// name it had.
TEST_F(LocalSaveTest, AVersionThatWouldLeaveTheDataFolderIsRefused) {
    struct Case {
        std::string Version;
        std::string Path;
    };
    // The version with a zero character is built with its length, 14. Without the length the
    // string would end after "1.0", three characters, and be an ordinary version that is accepted.
    const Case cases[] = {
        {"1.0.0.2", "/data/cv-mobile-save-7-1.0.0.2.txt"},
        {"../x", "/data/cv-mobile-save-7.txt"},
        {"a/b", "/data/cv-mobile-save-7.txt"},
        {"a\\b", "/data/cv-mobile-save-7.txt"},
        {std::string("1.0\0/../../etc", 14), "/data/cv-mobile-save-7.txt"},
        {"..", "/data/cv-mobile-save-7.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path + " for " + std::to_string(c.Version.size()) + " characters");
        // Without this, a refusal logged for one case would answer for the next.
        log->Clear();
        LocalGameStateProvider provider(7, nullptr, "/data");
        provider.SetVersion(c.Version);
        EXPECT_EQ(c.Path, provider.SavePath());
        // A refused version leaves the name with the content id alone, so the expected path also
        // tells whether an error must have been logged.
        const bool refused = c.Path == "/data/cv-mobile-save-7.txt";
        EXPECT_EQ(refused, log->Contains(LogLevel::Error, "The save version is refused"));
    }
    // A refused version leaves the one set before.
    LocalGameStateProvider provider(7, nullptr, "/data");
    provider.SetVersion("1.0.0.2");
    provider.SetVersion("../../x");
    EXPECT_EQ("/data/cv-mobile-save-7-1.0.0.2.txt", provider.SavePath());
}

TEST_F(LocalSaveTest, GetStateReadsTheSaveFileEachTime) {
    LocalGameStateProvider provider(77, nullptr, folder.string());
    provider.SetVersion("1.0");
    EXPECT_FALSE(provider.GetState());  // no file yet

    // Properties is a JSON text held inside a JSON string, so its quotes are escaped in the file.
    // It comes back with the escapes gone but still as text, not as parsed values.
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
    // The current player is saved as a number, 2 for Red, whereas the camera settings are keyed by
    // the colour's name.
    EXPECT_EQ(state->TurnbasedCurrentPlayer, SeatColor::Red);
    ASSERT_TRUE(state->CameraSerttings);
    EXPECT_EQ(state->CameraSerttings->count(SeatColor::Blue), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Debug, ">>>>>>>>>>>>>>>> Deserialized state, elements count: 1"));

    // A later call sees the file as it is then; an empty list is a save of no elements.
    Write("cv-mobile-save-77-1.0.txt", R"({"Elements":[]})");
    // A list that is present but empty must stay distinct from one that is left out: Elements is
    // set here, while the missing camera settings are unset and the missing player reads as
    // Unknown.
    state = provider.GetState();
    ASSERT_TRUE(state && state->Elements);
    EXPECT_TRUE(state->Elements->empty());
    EXPECT_EQ(state->TurnbasedCurrentPlayer, SeatColor::Unknown);
    EXPECT_FALSE(state->CameraSerttings);
}

TEST_F(LocalSaveTest, AnEmptyOrDamagedSaveGivesNoState) {
    LocalGameStateProvider provider(78, nullptr, folder.string());
    // In order: an empty file, valid JSON that holds no object, a text cut off in the middle, a
    // list given as a string, and an array where an object belongs. Each must give null rather
    // than throw.
    for (const char* text : {"", "null", "{\"Elements\": [", "{\"Elements\": \"x\"}", "[1,2]"}) {
        SCOPED_TRACE(text);
        Write("cv-mobile-save-78.txt", text);
        EXPECT_FALSE(provider.GetState());
    }
    // The log is not cleared inside the loop, so this asks for at least one error among the five
    // texts, not one for each.
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to read the saved state"));
}

// A provider whose replacement of the save is cut off, as by a crash before the rename.
class InterruptedProvider : public LocalGameStateProvider {
public:
    using LocalGameStateProvider::LocalGameStateProvider;

protected:
    // Throws without touching either path, so the previous save is still in place when the
    // provider handles the error.
    void ReplaceSave(const std::string&, const std::string&) override { throw std::runtime_error("power lost"); }
};

// A converter whose writer loses the second half of every text.
class HalvingConverter : public IJsonConverter {
public:
    // A text of 10 characters comes out as its first 5. Parse is left whole, so the damage shows
    // as soon as the text is read back.
    std::string Write(WriteFunction write, const void* value) const override {
        const std::string text = _json.Write(write, value);
        return text.substr(0, text.size() / 2);
    }
    bool Parse(std::string_view text, JsonValue& value) const override { return _json.Parse(text, value); }

private:
    JsonConverterService _json;
};

// Puts one saveable table in the shared model: two seats, one camera preset, Red to move, and a
// card and an empty deck. The expected texts of the tests below follow from these values.
class LocalSaveWriteTest : public LocalSaveTest {
protected:
    void SetUp() override {
        LocalSaveTest::SetUp();
        model.Clear();
        model.SetMode(ModelMode::Demo);
        model.SetContentId(55);
        Config::Instance().SetPlayMode(PlayMode::HotSeat);
        model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
        model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, std::nullopt);
        // Index 1 is the Red seat and 2 is the preset's slot, so the save shows two nulls before
        // this preset and six after it.
        model.Seats()[1]->CameraPresets()[2] = std::make_shared<CameraSettings>(Vector3(1, 2, 3), 4, 5, 6);
        auto info = std::make_shared<TurnbasedInfo>();
        auto state = std::make_shared<TurnbasedStateInfo>();
        state->CurrentPlayerColor = SeatColor::Red;
        model.InitializeTurnControl(TurnbasedMode::TurnByTurn, state);
        // 0x100000010 is 2^32 + 16, and its low 32 bits are the 16 that the save holds. The zero Y
        // of the position is left out of the save.
        Add(std::make_shared<Card>(), 3, 0x100000010LL)->State()->SetPosition(Vector3(1.5f, 0, 2));
        Add(std::make_shared<Deck>(), 4, 300);  // no members: not saved
    }
    // The model is one for the whole program, so its seats, elements and turn must not reach the
    // next test.
    void TearDown() override {
        model.Clear();
        Config::Instance().SetPlayMode(PlayMode::Online);
        LocalSaveTest::TearDown();
    }
    // Manifest, behaviour and id are set before the element joins the model. The id is saved as
    // GameSetupElementId and the manifest id as ElementId. The element is returned so that the
    // caller can go on to its state.
    std::shared_ptr<Element> Add(std::shared_ptr<Element> element, int32_t id, int64_t manifestId) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementId = manifestId;
        element->SetManifest(manifest);
        element->SetBehaviour(std::make_shared<BehaviourInfo>());
        element->SetId(id);
        model.AddElementInternal(element, model.CurrentPlayer());
        return element;
    }
    // A file that cannot be opened reads as an empty text, not as an error, so a test that
    // compares saves checks first that the text is not empty.
    std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    Model& model = Model::Instance();
};

TEST_F(LocalSaveWriteTest, ASaveIsWrittenWholeAndReadsBackEqual) {
    LocalGameStateProvider provider(55, &model, folder.string());
    provider.SetVersion("2.0");
    provider.Ping();  // saving is off until the session starts
    EXPECT_FALSE(std::filesystem::exists(folder / "cv-mobile-save-55-2.0.txt"));

    provider.InitSession();
    provider.Ping();
    const std::string text = Read(folder / "cv-mobile-save-55-2.0.txt");
    // The element's manifest id is saved with its low 32 bits; the presets slot by slot.
    EXPECT_EQ(text, R"({"Elements":[{"GameSetupElementId":3,"ElementId":16,"Properties":)"
                    R"("{\"Position\":{\"X\":1.5,\"Z\":2.0},\"Rotation\":{},\"Scale\":{},\"IsVisible\":true}"}],)"
                    R"("TurnbasedCurrentPlayer":2,"CameraSerttings":{"Red":[null,null,)"
                    R"({"Position":{"X":1.0,"Y":2.0,"Z":3.0},"Angle":4.0,"Zoom":5.0,"Rotation":6.0},)"
                    R"(null,null,null,null,null,null]}})");
    // The new text goes through a ".tmp" file beside the save; a finished save leaves none behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "cv-mobile-save-55-2.0.txt.tmp"));

    auto state = provider.GetState();
    ASSERT_TRUE(state);
    // The text must survive both ways round: read from the file and written again, and built
    // afresh from the model.
    EXPECT_EQ(Config::Instance().JsonConverter()->From(*state), text);
    EXPECT_EQ(Config::Instance().JsonConverter()->From(provider.BuildState()), text);

    // Solo play saves no turn; stopped saving writes nothing more.
    Config::Instance().SetPlayMode(PlayMode::Solo);
    EXPECT_EQ(provider.BuildState().TurnbasedCurrentPlayer, SeatColor::Unknown);
    provider.StopSaving();
    // With this preset gone and solo play on, a save would now have a different text, so an
    // unchanged file proves that nothing was written.
    model.Seats()[1]->CameraPresets()[2].reset();
    provider.Ping();
    EXPECT_EQ(Read(folder / "cv-mobile-save-55-2.0.txt"), text);
}

TEST_F(LocalSaveWriteTest, ASaveCutOffBeforeItsRenameLeavesThePreviousSaveWhole) {
    LocalGameStateProvider provider(55, &model, folder.string());
    provider.InitSession();
    provider.Ping();
    const std::string previous = Read(folder / "cv-mobile-save-55.txt");
    ASSERT_FALSE(previous.empty());

    // The digit 9 occurs nowhere in the first save's properties, so finding it later would mean
    // that the interrupted save had got through.
    model.LastElementById(3)->State()->SetPosition(Vector3(9, 9, 9));
    InterruptedProvider interrupted(55, &model, folder.string());
    interrupted.InitSession();
    // Ping catches the error of ReplaceSave and logs it, so a failed save does not stop the game.
    EXPECT_NO_THROW(interrupted.Ping());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to save the local game"));
    EXPECT_EQ(Read(folder / "cv-mobile-save-55.txt"), previous);
    auto state = interrupted.GetState();
    ASSERT_TRUE(state && state->Elements);
    EXPECT_EQ((*state->Elements)[0].Properties.find("9"), std::string::npos);

    // A save file that cannot be written (its folder is gone) is logged, not thrown.
    LocalGameStateProvider lost(55, &model, (folder / "missing").string());
    // Without a started session Ping would write nothing, and the check below would pass without
    // trying the missing folder.
    lost.InitSession();
    EXPECT_NO_THROW(lost.Ping());

    // A save text that does not read back (here cut in half by the writer) is never put in
    // place of the previous save.
    Config::Instance().SetJsonConverter(std::make_shared<HalvingConverter>());
    LocalGameStateProvider halved(55, &model, folder.string());
    halved.InitSession();
    EXPECT_NO_THROW(halved.Ping());
    Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
    EXPECT_EQ(Read(folder / "cv-mobile-save-55.txt"), previous);
    EXPECT_FALSE(std::filesystem::exists(folder / "cv-mobile-save-55.txt.tmp"));
}

// A hot-seat table built, played, saved through the shell's calls, and built again from its
// save at the next load.
TEST_F(LocalSaveTest, AHotSeatGameIsRestoredFromItsSaveAtTheNextLoad) {
    using Response = BaseTableAction::ApiResponse;
    auto& model = Model::Instance();
    Config::Instance().SetIsMobile(true);
    Config::Instance().SetPlayMode(PlayMode::HotSeat);
    model.SetMode(ModelMode::Demo);
    model.UpdateCurrentPlayerId(1);
    model.SetPlayersNum(2);
    model.SetContentId(77);
    // A fixed seed makes the first deal the same at every run.
    RandomProvider::Install(std::make_shared<Random>(1));
    // The version is set before the model gets the provider, because it decides which file is
    // looked for. The session starts only after the table is built. Both loads use the same
    // manifest, so what differs in the second comes from the save.
    auto load = [&] {
        auto provider = std::make_shared<LocalGameStateProvider>(77, &model, folder.string());
        provider->SetVersion("2.1.0.0.3");
        model.SetStateProvider(provider);
        BaseTableAction(&model, false).Process(
            Config::Instance().JsonConverter()->To<Response>(ReadFixture("table/setup-manifest.json")));
        provider->InitSession();
        return provider;
    };

    auto first = load();
    ASSERT_TRUE(model.HasElements());
    const int32_t moved = model.Elements().front()->Id();
    model.Elements().front()->State()->SetPosition(Vector3(9.5f, 0, -4));
    first->Ping();
    ASSERT_TRUE(std::filesystem::exists(folder / "cv-mobile-save-77-2.1.0.0.3.txt"));
    const size_t count = model.ElementCount();

    RandomProvider::Install(std::make_shared<Random>(2));  // a fresh deal would differ
    load();
    // The model is not cleared between the loads, so an equal count also shows that the second
    // table replaces the first instead of joining it.
    EXPECT_EQ(model.ElementCount(), count);
    auto restored = model.LastElementById(moved);
    ASSERT_TRUE(restored);
    EXPECT_FLOAT_EQ(restored->State()->Position().X, 9.5f);
    EXPECT_FLOAT_EQ(restored->State()->Position().Z, -4);

    // The base fixture only removes the folder, so the last response, the model, the random source
    // and the two Config values are put back here.
    BaseTableAction::LastResponse.reset();
    model.Clear();
    RandomProvider::Install(nullptr);
    Config::Instance().SetIsMobile(false);
    Config::Instance().SetPlayMode(PlayMode::Online);
}

}  // namespace
}  // namespace cv::test
