// The seat processor on the seat events the bus hands it: the seat signals, the seat
// cameras, the colour selector's offer, the stored default camera and the player dump.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ColorSelectorData.h"
#include "app/events/SeatEventProcessor.h"
#include "app/scene/ITableCamera.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SceneCameraSignals.h"
#include "app/signals/SignalOf.h"
#include "app/startup/RegisterSoundsCommand.h"
#include "commands/frame/NotificationCode.h"
#include "commands/frame/ParameterCode.h"
#include "core/audio/AudioManager.h"
#include "core/color/SeatColorSelecetorAdapter.h"
#include "core/logging/DefaultLogger.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "platform/http/HttpWebClientFactory.h"
#include "support/AnyClip.h"
#include "support/HttpPump.h"
#include "support/RecordingCursors.h"
#include "support/ScriptedRoom.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

using Events = Model::Events;
using SeatPtr = std::shared_ptr<Seat>;

using test::AnyClip;

// A seat event of any name, with or without its seat.
class SeatEvent : public EventOf<SeatPtr> {
public:
    // The name is kept as a view, so its characters must outlive the event.
    SeatEvent(std::string_view name, SeatPtr seat) : EventOf<SeatPtr>(std::move(seat)), _name(name) {}
    std::string_view Name() const override { return _name; }

private:
    std::string_view _name;
};

// The view is whatever the test puts there; an empty one stands for a camera with no settings to
// give.
class FakeTableCamera : public ITableCamera {
public:
    std::optional<CameraSettingsData> CurrentSettings() const override { return View; }
    std::optional<CameraSettingsData> View;
};

// The engine's log, by channel.
class RecordingEngineLog : public IEngineLog {
public:
    // Plain text is kept apart from warnings, errors and exceptions, which share one list, so a
    // test can tell what reached any of the reported channels. The text is copied, since the view
    // need not outlast the call.
    void Log(std::string_view text) override { Plain.emplace_back(text); }
    void Warning(std::string_view text) override { Reported.emplace_back(text); }
    void Error(std::string_view text) override { Reported.emplace_back(text); }
    void Exception(std::string_view text) override { Reported.emplace_back(text); }
    std::vector<std::string> Plain, Reported;
};

// Ann (player 1, this device) sits at the blue seat, Bo (player 2) at the red one; the yellow
// and green seats are free.
class SeatProcessorTest : public ::testing::Test {
protected:
    // Builds the table first, then the audio and the bindings, and the processor last, because it
    // takes its dependencies from the injector when it is constructed.
    void SetUp() override {
        Log::Install(env.Logger);
        // Requests to the API go to the local test server, which lets a test count them.
        Config::Instance().SetApiUrl(server.Url("/api/"));
        HttpWebClientFactory::Install();
        model.SetMode(ModelMode::Game);
        model.SetContentId(500);
        model.UpdateCurrentPlayerId(1);
        model.CurrentPlayer()->SetDisplayName("Ann");
        model.JoinPlayer(2, "Bo", "", nullptr, 0);
        // The first argument is the seat's id and the last its player's id; `nullopt` leaves the
        // seat free.
        blue = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
        red = model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, 2);
        yellow = model.AddSeat(3, SeatColor::Yellow, nullptr, nullptr, 0, std::nullopt);
        green = model.AddSeat(4, SeatColor::Green, nullptr, nullptr, 0, std::nullopt);
        // Runs once all the seats exist, so that the players are matched with the seats that name
        // them. The player dump below expects Ann as Blue and Bo as Red.
        model.UpdatePlayersSeats();

        audio->Backend = backend;
        audio->Clips = std::make_shared<AnyClip>();
        audio->Initialize();
        // The empty deleter keeps the injector from deleting a singleton; the event manager is
        // bound likewise.
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue(std::shared_ptr<EventManager>(&EventManager::Instance(), [](EventManager*) {}));
        injector.BindSingleton<ColorAdapter, SeatColorSelecetorAdapter>(ColorAdapters::DarkerBlack);
        injector.BindValue<IAudioManager>(audio);
        injector.BindValue<ITableCamera>(camera);
        injector.BindValue<IPlayerCursors>(cursors);
        // The sounds are registered on the audio manager bound above, so the camera's sound can be
        // found later.
        Injector::Construct<RegisterSoundsCommand>(injector)->Execute();
        processor = Injector::Construct<SeatEventProcessor>(injector);
        Record();
        backend->ClearLines();
        // Delivers the events that building the table left in the queue. The processor is not
        // subscribed to anything yet, so they cannot reach it in a later drain and add signals to
        // a test.
        EventManager::Instance().ProcessQueue();
    }
    void TearDown() override {
        // The audio is disposed of while a log is still installed.
        audio->Dispose();
        Log::Install(nullptr);
    }

    // Turns each signal into a line such as "SeatUpdated Red" in one shared list, so order across
    // signals can be checked. The helper `name` is local to this method while the listeners live
    // on, so they capture it by value.
    void Record() {
        auto name = [](const SeatPtr& seat) { return seat ? EnumName(seat->Color()) : std::string("none"); };
        SignalOf<SeatUpdatedSignal>(injector)->AddListener([=, this](const SeatPtr& s) { sent.push_back("SeatUpdated " + name(s)); });
        SignalOf<TurnbasedUpdateSignal>(injector)->AddListener([=, this](const SeatPtr& s) { sent.push_back("Turnbased " + name(s)); });
        SignalOf<AfkStatusSetSignal>(injector)->AddListener([=, this](const SeatPtr& s) { sent.push_back("Afk " + name(s)); });
        SignalOf<TextStatusSetSignal>(injector)->AddListener([=, this](const SeatPtr& s) { sent.push_back("TextStatus " + name(s)); });
        SignalOf<SeatHandUpdatedSignal>(injector)->AddListener([=, this](const SeatPtr& s) { sent.push_back("HandUpdated " + name(s)); });
        SignalOf<PlayerNeedHandSignal>(injector)->AddListener([this] { sent.push_back("NeedHand"); });
        // Writes position, angle, zoom and rotation in that order, as in "Tween 1,2,3 40 2 180".
        SignalOf<TweenSceneCameraSettingsSignal>(injector)->AddListener([this](const CameraSettingsData& d) {
            sent.push_back(Format("Tween {0},{1},{2} {3} {4} {5}", d.Position.x, d.Position.y, d.Position.z, d.Angle, d.Zoom,
                                  d.Rotation));
        });
        // The data is kept as well as counted, since a test must compare its colours and dispatch
        // a pick on its signal.
        SignalOf<ShowColorSelectorSignal>(injector)->AddListener([this](const std::shared_ptr<ColorSelectorData>& d) {
            offer = d;
            sent.push_back(Format("ColorSelector {0}", d->Colors.size()));
        });
    }
    // Counts the backend lines that contain the name. Each comparison adds 0 or 1, so a line
    // counts once however often the name occurs in it.
    int Sounds(const std::string& name) const {
        int n = 0;
        for (const auto& line : backend->Lines()) n += line.find(name) != std::string::npos;
        return n;
    }
    // The y and z values are fixed at 2 and 3, so x is what tells the positions of two views
    // apart.
    static std::shared_ptr<CameraSettings> View(float x, float angle, float zoom, float rotation) {
        return std::make_shared<CameraSettings>(Vector3{x, 2, 3}, angle, zoom, rotation);
    }

    test::ModelEnvironment env;
    test::TestHttpServer server;
    Model& model = Model::Instance();
    Injector injector;
    std::shared_ptr<RecordingAudioBackend> backend = std::make_shared<RecordingAudioBackend>();
    std::shared_ptr<AudioManager> audio = std::make_shared<AudioManager>();
    std::shared_ptr<FakeTableCamera> camera = std::make_shared<FakeTableCamera>();
    std::shared_ptr<test::RecordingCursors> cursors = std::make_shared<test::RecordingCursors>();
    std::shared_ptr<SeatEventProcessor> processor;
    SeatPtr blue, red, yellow, green;
    std::vector<std::string> sent;
    // Null until a colour selector has been shown.
    std::shared_ptr<ColorSelectorData> offer;
};

// The seat update goes to the seat panels before the turn panels; a hand update puts the
// seated player's pointer back to its plain picture, and an empty seat's changes no pointer.
TEST_F(SeatProcessorTest, SeatEventsBecomeSeatSignals) {
    // One row: the event, the signals it must send in order, and the calls it must make on the
    // cursors.
    struct Case {
        std::shared_ptr<cv::Event> Raised;
        std::vector<std::string> Sent;
        std::vector<std::string> Cursors;
    };
    // Only a hand update touches a cursor. Red's belongs to player 2 and gives "cursor 2 Pointer";
    // green has no player, so its signal is sent but the cursor list stays empty.
    const std::vector<Case> cases = {
        {std::make_shared<Events::SeatUpdatedEvent>(red), {"SeatUpdated Red", "Turnbased Red"}, {}},
        {std::make_shared<Events::UpdateTurnbasedEvent>(red), {"Turnbased Red"}, {}},
        {std::make_shared<Events::SetAfkStatusEvent>(red), {"Afk Red"}, {}},
        {std::make_shared<Events::TextStatusSetEvent>(blue), {"TextStatus Blue"}, {}},
        {std::make_shared<Events::SeatHandUpdatedEvent>(red), {"HandUpdated Red"}, {"cursor 2 Pointer"}},
        {std::make_shared<Events::SeatHandUpdatedEvent>(green), {"HandUpdated Green"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Raised->Name());
        // All three records are emptied so that a row cannot pass on what an earlier one left
        // behind.
        sent.clear();
        cursors->Calls.clear();
        env.Logger->Clear();
        EXPECT_TRUE(processor->Process(c.Raised));
        EXPECT_EQ(c.Sent, sent);
        EXPECT_EQ(c.Cursors, cursors->Calls);
        // The cast is not checked at run time, so every event in the table must be an
        // EventOf<SeatPtr>.
        const auto& seat = std::static_pointer_cast<EventOf<SeatPtr>>(c.Raised)->Args();
        // The debug line is expected for each row, including the one whose seat has no player.
        EXPECT_TRUE(env.Logger->Contains(
            LogLevel::Debug, Format("Seat updated, EventName {0}, Player Id: '{1}', Seat color: '{2}'.", c.Raised->Name(),
                                    seat->PlayerId(), seat->Color())));
    }
}

// Without a seat every event is refused, whoever the current player is.
TEST_F(SeatProcessorTest, AnEventWithoutASeatIsRefusedInEveryCase) {
    // The current player is renamed, not replaced, so both rounds run on the same table.
    for (const char* player : {"Ann", "Demo"}) {
        model.CurrentPlayer()->SetDisplayName(player);
        for (std::string_view name : {Events::SeatUpdated, Events::UpdateTurnbased, Events::AfkStatusSet, Events::TextStatusSet,
                                      Events::SeatHandUpdated, Events::SeatGoToDefaultCamera, Events::SeatGoToLastCamera,
                                      Events::SeatRequestColorChange, Events::SeatUpdateDefaultCamera}) {
            SCOPED_TRACE(std::string(player) + " " + std::string(name));
            // These are plain SeatEvents and not the model's own event types, so the name alone
            // decides which case the processor enters.
            EXPECT_FALSE(processor->Process(std::make_shared<SeatEvent>(name, nullptr)));
        }
    }
    // Not even NeedHand was sent, so the seat is checked before a camera event does anything.
    EXPECT_TRUE(sent.empty());
}

// A seat camera asks for the hand first; without that camera nothing more happens.
TEST_F(SeatProcessorTest, GoingToASeatCameraAsksForTheHandThenGlidesThere) {
    // One row: the red seat's two cameras, which of them is asked for, and the signals expected.
    struct Case {
        const char* What;
        std::shared_ptr<CameraSettings> Default, Last;
        bool ToLast;
        std::vector<std::string> Sent;
    };
    // The first and last rows each set only the camera that is not asked for, so neither stands in
    // for the other. A default rotation of 540 arrives as 180, one full turn less, while the last
    // camera's -200 arrives unchanged.
    const std::vector<Case> cases = {
        {"no default camera", nullptr, View(9, 1, 1, 1), false, {"NeedHand"}},
        {"the default camera", View(1, 40, 2, 540), nullptr, false, {"NeedHand", "Tween 1,2,3 40 2 180"}},
        {"the last camera", View(1, 40, 2, 0), View(5, 30, 1.5f, -200), true, {"NeedHand", "Tween 5,2,3 30 1.5 -200"}},
        {"no last camera", View(1, 40, 2, 0), nullptr, true, {"NeedHand"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        sent.clear();
        backend->ClearLines();
        env.Logger->Clear();
        // Both cameras are set in each row, to null where there is none, so nothing carries over
        // from the row before.
        red->SetDefaultCamera(c.Default);
        red->LastCamera = c.Last;
        // The two branches have different types, so the first is converted to the base pointer to
        // give the conditional a common one.
        std::shared_ptr<Event> e = c.ToLast ? std::shared_ptr<Event>(std::make_shared<Events::SeatGoToLastCameraEvent>(red))
                                            : std::make_shared<Events::SeatGoToCameraEvent>(red);
        // NeedHand is sent in each row, so a second signal means the camera moved. That one fact
        // decides the return value, the sound and the warning checked below.
        const bool moved = c.Sent.size() > 1;
        EXPECT_EQ(moved, processor->Process(e));
        EXPECT_EQ(c.Sent, sent);
        EXPECT_EQ(moved ? 1 : 0, Sounds("go_to_saved_camera"));
        EXPECT_EQ(!moved, env.Logger->Contains(LogLevel::Warn, "CameraSettings is null"));
    }
}

// In setup every real colour but the seat's own is offered; at a table, the free seats'
// colours. The pick becomes the seat's colour.
TEST_F(SeatProcessorTest, TheColourSelectorOffersColoursByMode) {
    SeatColorSelecetorAdapter palette;
    // Converts seat colours to screen colours in the given order, so the comparison with the offer
    // also checks the order.
    auto colors = [&](std::vector<SeatColor> seats) {
        std::vector<Color> out;
        for (SeatColor seat : seats) out.push_back(palette.ToColor(seat));
        return out;
    };
    // One row: the mode, the seat that asks, and the colours it must be offered.
    struct Case {
        ModelMode Mode;
        SeatPtr Seat;
        std::vector<SeatColor> Offered;
    };
    using S = SeatColor;
    // In Setup blue is offered Red although Bo sits there. In Game red gets only the two free
    // seats' colours, and yellow, though free itself, is not offered its own colour, which leaves
    // Green.
    const std::vector<Case> cases = {
        {ModelMode::Setup, blue, {S::Red, S::Yellow, S::Green, S::White, S::Purple, S::Brown, S::Black}},
        {ModelMode::Game, red, {S::Yellow, S::Green}},
        {ModelMode::Game, yellow, {S::Green}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Mode) + " " + EnumName(c.Seat->Color()));
        model.SetMode(c.Mode);
        // Forgets the offer of the row before, so the check below proves that this event made a
        // new one.
        offer.reset();
        EXPECT_TRUE(processor->Process(std::make_shared<Events::SeatRequestColorChangeEvent>(c.Seat)));
        ASSERT_TRUE(offer);
        EXPECT_EQ(colors(c.Offered), offer->Colors);
    }
    // A table whose seats are all taken offers nothing.
    yellow->SetPlayerId(3);
    // Players 3 and 4 never joined; a player id on the seat is enough to make it count as taken.
    // The mode is still Game from the last row.
    green->SetPlayerId(4);
    processor->Process(std::make_shared<Events::SeatRequestColorChangeEvent>(red));
    // The last row's offer held Green, so an empty list can only come from a new offer: the
    // selector is shown even when there is nothing to pick.
    EXPECT_TRUE(offer->Colors.empty());

    model.SetMode(ModelMode::Setup);
    model.SetSetup(std::make_shared<Model::SetupInfo>());
    processor->Process(std::make_shared<Events::SeatRequestColorChangeEvent>(blue));
    // Plays the part of the selector. The pick comes back as a screen colour, and the processor
    // has to map it to a seat colour again.
    offer->OnColorSelectedSignal->Dispatch(palette.ToColor(SeatColor::Purple));
    EXPECT_EQ(SeatColor::Purple, blue->Color());
}

// The table camera's view becomes the seat's default camera only in setup mode.
TEST_F(SeatProcessorTest, TheDefaultCameraIsStoredOnlyInSetup) {
    model.SetSetup(std::make_shared<Model::SetupInfo>());
    // A view is present in both modes, so the mode alone makes the difference in the loop.
    camera->View = CameraSettingsData(Vec3(4, 5, 6), 30, 1.5f, 90);
    // Game must come first. The seat's camera and the server's request count both carry over, so
    // after Setup the checks for "nothing stored" and zero requests would fail.
    for (ModelMode mode : {ModelMode::Game, ModelMode::Setup}) {
        SCOPED_TRACE(EnumName(mode));
        model.SetMode(mode);
        // Game mode stores nothing, yet the event still counts as handled.
        EXPECT_TRUE(processor->Process(std::make_shared<Events::SeatUpdateCameraEvent>(red)));
        EXPECT_EQ(mode == ModelMode::Setup, red->DefaultCamera() != nullptr);
        // Gives a request time to reach the test server before it is counted.
        test::PumpFor(10);
        EXPECT_EQ(mode == ModelMode::Setup ? 1u : 0u, server.RequestCount());
    }
    EXPECT_TRUE(red->DefaultCamera()->EqualsTo(CameraSettings(Vector3{4, 5, 6}, 30, 1.5f, 90)));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "SeatUpdateDefaultCamera positions"));

    // The mode is still Setup here, so the missing view is the only reason for the refusal.
    camera->View.reset();
    EXPECT_FALSE(processor->Process(std::make_shared<Events::SeatUpdateCameraEvent>(blue)));
    EXPECT_FALSE(blue->DefaultCamera());
}

// Every player's name and ids are written at error level after a seat update, but only into
// this device's log: the engine log's error channel, which is reported off the device, never
// sees them.
TEST_F(SeatProcessorTest, ThePlayerDumpStaysInTheLocalLog) {
    processor->Process(std::make_shared<Events::SeatUpdatedEvent>(red));
    std::vector<std::string> local;
    // Keeps only the lines marked local, which leaves out the debug line about the seat.
    for (const auto& line : env.Logger->Lines())
        if (line.Local) local.push_back(line.Text);
    // Color comes from the player's seat, so this text also depends on the seating done in SetUp.
    const std::string ann =
        R"({"Id":1,"NetworkId":-1,"DisplayName":"Ann","Color":"Blue","IsHost":false,"IsMaster":false,"IsOnline":false,"AvatarUri":""})";
    const std::string bo =
        R"({"Id":2,"NetworkId":-1,"DisplayName":"Bo","Color":"Red","IsHost":false,"IsMaster":false,"IsOnline":false,"AvatarUri":""})";
    // Ann appears twice: once as the current player, then again in the list of all players, which
    // Bo ends.
    EXPECT_EQ((std::vector<std::string>{"Current player > " + ann, "> " + ann, "> " + bo}), local);
    for (const auto& line : env.Logger->Lines())
        if (line.Local) { EXPECT_EQ(LogLevel::Error, line.Level); }

    auto engineLog = std::make_shared<RecordingEngineLog>();
    // From here on a real DefaultLogger writes to a recorded engine log, to show which of its
    // channels the dump ends up in.
    auto logger = std::make_shared<DefaultLogger>(false, false, false, true, true, engineLog);
    Log::Install(logger);
    processor->Process(std::make_shared<Events::SeatUpdatedEvent>(red));
    // An ordinary error as a control: it shows that the error channel works, so the dump's absence
    // from it means something.
    Log::Error("A plain error");
    // The fixture's logger is put back before the checks, so it is in place even if the assertion
    // below ends the test early.
    Log::Install(env.Logger);
    EXPECT_EQ((std::vector<std::string>{"A plain error"}), engineLog->Reported);
    // The three dump lines and nothing else, so the processor's debug line did not get through
    // this logger. The assertion also guards the index below.
    ASSERT_EQ(3u, engineLog->Plain.size());
    EXPECT_EQ("Current player > " + ann, engineLog->Plain[0]);
}

// A player who was not at the table when it loaded joins the room and takes a seat: the seat
// signals carry that player, with its name and its seat's colour.
TEST_F(SeatProcessorTest, ALateJoinerSentByTheScriptedPeerReachesTheSeatPanels) {
    // Unlike the tests above, this one does not call the processor itself: a room message changes
    // the model, the model raises an event, and the bus hands it to the processor.
    test::ScriptedRoom room(&model);
    EventManager::Instance().Subscribe(processor, Events::SeatUpdated);
    std::vector<std::string> seen;
    // The listener refers to the local list, so the signal must not be sent after this test's body
    // has ended.
    SignalOf<SeatUpdatedSignal>(injector)->AddListener([&](const SeatPtr& seat) {
        auto player = seat->Player();
        seen.push_back(player ? Format("{0} {1} {2}", EnumName(seat->Color()), player->DisplayName(), player->Color())
                              : EnumName(seat->Color()) + " free");
    });
    // As the room client admits a new member.
    model.JoinNetworkPlayer(9, "Cem", 3, "", ClientPlatformType::Android, false, 0);
    // Element 3 is the yellow seat's id and Player 9 is the member admitted just above, who must
    // already be in the model for the seat to find a player by that id.
    room.Deliver(static_cast<uint8_t>(NotificationCode::SeatJoined), 3,
                 RoomTable{{ParameterCode::Element, RoomValue(int32_t{3})}, {ParameterCode::Player, RoomValue(int32_t{9})}});
    // The seat event waits in the queue until this call, so nothing has been seen before it.
    EventManager::Instance().ProcessQueue();
    // Exactly one update. The second Yellow is the player's own colour, which shows that the
    // seat's colour had reached the player by the time the signal was sent.
    EXPECT_EQ((std::vector<std::string>{"Yellow Cem Yellow"}), seen);
}

}  // namespace
}  // namespace cv
