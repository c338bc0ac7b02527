/*
 * Checks how seats are built, updated, renumbered and removed, and what they allow in the various
 * modes. Service entries go through InitializeSeats and become Seat objects that refer to players
 * by id; UpdatePlayersSeats then gives the players their seats, and has to be called after a test
 * changes a seat's player directly. Other tests go through the seat commands or the camera
 * presets, which belong to the seat while a player sits and to the player otherwise. An event tap
 * shows which steps announce a change and which leave that to their callers.
 */
#include <gtest/gtest.h>

#include "commands/seat/AddSeatAction.h"
#include "commands/seat/ChangeSeatColorAction.h"
#include "commands/seat/RemoveSeatAction.h"
#include "model/Config.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/records/SeatRecords.h"

namespace cv {
namespace {

class SeatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seat commands also call the web API; nothing is pumped, so no request leaves.
        Config::Instance().SetApiUrl("http://127.0.0.1:9/api/");
        HttpWebClientFactory::Install();
        // User 1 is the local player throughout, so a seat given player 1 is the local player's
        // own seat.
        model.UpdateCurrentPlayerId(1);
        model.SetContentId(100);
    }
    // Returns null for a position that is not taken. Several tests dereference the result at once,
    // so they must ask for existing positions.
    std::shared_ptr<Seat> SeatAt(int32_t position) {
        for (const auto& seat : model.Seats())
            if (seat->PositionNo() == position) return seat;
        return nullptr;
    }
    // Keeps the model's own order, so comparing the result checks sorting as well as content.
    std::vector<int32_t> Positions() {
        std::vector<int32_t> positions;
        for (const auto& seat : model.Seats()) positions.push_back(seat->PositionNo());
        return positions;
    }
    // Without a player the entry describes a free seat.
    static GameTableSeat Entry(int32_t position, SeatColor color, std::optional<int32_t> player = std::nullopt) {
        GameTableSeat entry;
        entry.Position = position;
        entry.Color = color;
        entry.PlayerId = player;
        return entry;
    }
    // Must stay ahead of the model reference, so the services are installed before the model is
    // first reached.
    test::ModelEnvironment env;
    Model& model = Model::Instance();
};

TEST_F(SeatsTest, SeatsAreBuiltFromTheServiceListInPositionOrder) {
    model.JoinPlayer(7, "Ann", "");
    // Deliberately out of order, 3, 1, 2, to show that the model sorts by position.
    std::vector<GameTableSeat> list = {Entry(3, SeatColor::Yellow), Entry(1, SeatColor::Blue, 7), Entry(2, SeatColor::Red)};
    // The default camera arrives as JSON text, while the presets are ready objects; so only the
    // former can turn out to be unreadable.
    list[0].DefaultCamera = R"({"Zoom":4})";
    list[1].Cameras = {std::make_shared<CameraSettings>(Vector3(), 1, 1, 1)};
    list[1].TurnTimeTotal = 55;
    EventManager::Instance().ProcessQueue();
    test::EventTap tap({Model::Events::SeatsRefreshed});

    model.InitializeSeats(list);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(tap.TakeRaised().empty());
    // The whole list gives one refresh event, not one per seat.
    auto queued = tap.DrainQueued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Model::Events::SeatsRefreshedEvent>(queued[0])->Args(), &model);

    auto first = SeatAt(1);
    EXPECT_EQ(first->Color(), SeatColor::Blue);
    EXPECT_EQ(first->TurnTimeTotal(), 55);
    // The link has to hold in both directions, and the player takes over the seat's colour.
    EXPECT_EQ(first->Player(), model.PlayerById(7));
    EXPECT_EQ(model.PlayerById(7)->Seat(), first);
    EXPECT_EQ(model.PlayerById(7)->Color(), SeatColor::Blue);
    // The array has a fixed nine slots: one delivered camera fills slot 0 and the rest stay empty.
    ASSERT_EQ(first->CameraPresets().size(), 9u);
    EXPECT_TRUE(first->CameraPresets()[0]);
    EXPECT_FALSE(first->CameraPresets()[1]);
    ASSERT_TRUE(SeatAt(3)->DefaultCamera());
    EXPECT_FLOAT_EQ(SeatAt(3)->DefaultCamera()->Zoom, 4);
    EXPECT_FALSE(SeatAt(2)->HasPlayer());
    EXPECT_TRUE(model.HasPlayersOnseats());
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "Seat 'Yellow' (position: '3', player: '') added."));
    EXPECT_TRUE(SeatAt(1)->UserTextStatus());
}

TEST_F(SeatsTest, AnUpdatedListKeepsSeatsInPlaceAndDisposesTheMissingOnes) {
    model.JoinPlayer(7, "Ann", "");
    model.InitializeSeats({Entry(1, SeatColor::Blue, 7), Entry(2, SeatColor::Red), Entry(3, SeatColor::Yellow),
                           Entry(4, SeatColor::Green)});
    auto first = SeatAt(1);
    // Held here because seat 4 leaves the model's list and could not be looked up afterwards.
    auto fourth = SeatAt(4);
    first->SetDefaultCamera(std::make_shared<CameraSettings>(Vector3(), 7, 7, 7));
    CameraPresetArray old(9);
    old[2] = std::make_shared<CameraSettings>(Vector3(), 2, 2, 2);
    first->SetCameraPresets(&old);

    // Against the current table, seat 1 changes colour and loses Ann, seat 2 gains her, seat 3
    // stays, seat 4 is missing and seat 5 is new.
    std::vector<GameTableSeat> list = {Entry(1, SeatColor::Purple), Entry(2, SeatColor::Red, 7), Entry(3, SeatColor::Yellow),
                                       Entry(5, SeatColor::Black)};
    list[0].Cameras = {std::make_shared<CameraSettings>(Vector3(), 9, 9, 9)};
    list[3].DefaultCamera = "{broken";
    model.InitializeSeats(list);

    EXPECT_EQ(Positions(), (std::vector<int32_t>{1, 2, 3, 5}));
    EXPECT_EQ(SeatAt(1), first);  // updated in place
    EXPECT_EQ(first->Color(), SeatColor::Purple);
    // The new entry for seat 1 brings no default camera, so the stored one with zoom 7 has to
    // survive the update.
    ASSERT_TRUE(first->DefaultCamera());  // the default view stays
    EXPECT_FLOAT_EQ(first->DefaultCamera()->Zoom, 7);
    EXPECT_FALSE(first->HasPlayer());
    EXPECT_EQ(fourth->Model(), nullptr);  // disposed
    // The player who sat on seat 1 keeps that seat's old presets as its own, and now sits on 2.
    auto ann = model.PlayerById(7);
    EXPECT_EQ(ann->Seat(), SeatAt(2));
    // While seated, a player reports the seat's presets. Unseating Ann reveals her own: slot 2
    // with zoom 2 comes from the old set of seat 1, not from the list just applied.
    ann->SetSeat(nullptr);
    ASSERT_TRUE((*ann->CameraPresets())[2]);
    EXPECT_FLOAT_EQ((*ann->CameraPresets())[2]->Zoom, 2);
    // Restores the link to seat 2 that the line above the check removed.
    model.UpdatePlayersSeats();
    // A new seat whose default view cannot be read gets none and a warning.
    EXPECT_FALSE(SeatAt(5)->DefaultCamera());
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "Unreadable default camera of seat 5"));
}

TEST_F(SeatsTest, AddNewSeatTakesTheFirstFreeColourAfterTheLastPosition) {
    auto seat = model.AddNewSeat();  // a table without seats starts at 1 with Blue
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->PositionNo(), 1);
    EXPECT_EQ(seat->Color(), SeatColor::Blue);
    model.Clear();
    // Blue, Red and Green are taken, which leaves Yellow as the first free colour. The position
    // does not fill a gap but follows the last one, so it becomes 4.
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, std::nullopt);
    model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, std::nullopt);
    model.AddSeat(3, SeatColor::Green, nullptr, nullptr, 0, std::nullopt);
    seat = model.AddNewSeat();
    EXPECT_EQ(seat->PositionNo(), 4);
    EXPECT_EQ(seat->Color(), SeatColor::Yellow);
    ASSERT_TRUE(seat->DefaultCamera());
    EXPECT_TRUE(seat->DefaultCamera()->EqualsTo(CameraSettings()));
    EXPECT_EQ(seat->CameraPresets().size(), 9u);
    EXPECT_TRUE(std::all_of(seat->CameraPresets().begin(), seat->CameraPresets().end(), [](auto& p) { return !p; }));
    while (model.Seats().size() < 8) ASSERT_TRUE(model.AddNewSeat());
    // Eight seats are the limit; a further request returns null instead of a seat.
    EXPECT_FALSE(model.AddNewSeat());
    // An existing position is updated in place, never duplicated.
    model.AddSeat(2, SeatColor::White, nullptr, nullptr, 0, 1);
    EXPECT_EQ(model.Seats().size(), 8u);
    EXPECT_EQ(SeatAt(2)->Color(), SeatColor::White);
    EXPECT_EQ(model.CurrentPlayer()->Seat(), SeatAt(2));
}

TEST_F(SeatsTest, RemoveSeatClosesTheGapAndRelinksPlayers) {
    model.JoinPlayer(7, "Ann", "");
    for (int i = 1; i <= 4; ++i) model.AddNewSeat();
    // This changes the seat only. Ann learns of her seat through the update that follows.
    SeatAt(4)->SetPlayerId(7);
    model.UpdatePlayersSeats();
    // Positions shift on removal, so both seats are held by pointer rather than looked up again.
    auto second = SeatAt(2);
    auto last = SeatAt(4);
    test::EventTap tap({Model::Events::SeatsRefreshed, Model::Events::SeatUpdated});
    model.RemoveSeat(second);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{1, 2, 3}));
    // The seat is renumbered, not replaced: the object that was at 4 is now at 3, and Ann stays
    // with it.
    EXPECT_EQ(last->PositionNo(), 3);
    EXPECT_EQ(model.PlayerById(7)->Seat(), last);
    EXPECT_EQ(second->Model(), nullptr);
    EXPECT_FALSE(second->PlayerId());
    // The model operation itself announces nothing; its callers do.
    EXPECT_TRUE(tap.TakeRaised().empty());
    EXPECT_TRUE(tap.DrainQueued().empty());
}

TEST_F(SeatsTest, SetupSeatCommandsAddRemoveAndSwapLocally) {
    model.SetMode(ModelMode::Setup);
    model.AddNewSeat();
    model.AddNewSeat();
    test::EventTap tap({Model::Events::SeatsRefreshed, Model::Events::SeatUpdated});
    // A table keeps at least two seats, so this command changes nothing. It also announces
    // nothing, since the later check finds only the event of the added seat.
    RemoveSeatAction(SeatAt(1)).Execute();  // two seats: refused
    EXPECT_EQ(model.Seats().size(), 2u);
    AddSeatAction(SeatAt(1)).Execute();
    EXPECT_EQ(model.Seats().size(), 3u);
    EXPECT_EQ(tap.QueuedNames(), std::vector<std::string>{"Model.Seats.Refreshed"});
    RemoveSeatAction(SeatAt(1)).Execute();
    EXPECT_EQ(Positions(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(model.Seats().size(), 2u);
    EXPECT_EQ(tap.QueuedNames(), std::vector<std::string>{"Model.Seats.Refreshed"});

    auto a = model.Seats()[0];
    auto b = model.Seats()[1];
    // Both colours are saved first, because setting one seat's colour changes the other as well.
    SeatColor ca = a->Color(), cb = b->Color();
    EXPECT_TRUE(a->SetColor(cb));
    EXPECT_EQ(a->Color(), cb);
    EXPECT_EQ(b->Color(), ca);
    // The swap touches two seats, so two updates are queued, one for each.
    EXPECT_EQ(tap.QueuedNames(), (std::vector<std::string>{"Model.Seat.Updated", "Model.Seat.Updated"}));
}

TEST_F(SeatsTest, JoinAndLeaveRefuseOrSucceedWithoutACommandWhereNothingIsToDo) {
    model.SetMode(ModelMode::Game);
    model.JoinPlayer(7, "Ann", "");
    auto mine = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
    auto hers = model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, 7);
    auto free = model.AddSeat(3, SeatColor::Green, nullptr, nullptr, 0, std::nullopt);
    // Already seated there: success without a command. The missing log line shows that none was
    // executed.
    EXPECT_TRUE(mine->Join());
    EXPECT_FALSE(env.Logger->ContainsAny("Execute JoinSeatAction"));
    // A seat held by somebody else cannot be joined.
    EXPECT_FALSE(hers->Join());
    // A free seat has nobody to remove, so this succeeds without a command.
    EXPECT_TRUE(free->Leave());
    EXPECT_FALSE(hers->Leave());  // not the host
    EXPECT_FALSE(env.Logger->ContainsAny("Leave seat action"));
    // As host, the local player may free another player's seat, so the same call that was refused
    // before now runs the command.
    model.SetHostUserId(1);
    EXPECT_TRUE(hers->Leave());
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Info, "Leave seat action for seat'Red'."));
    EXPECT_TRUE(mine->IsCurrentPlayerSeat());
    EXPECT_FALSE(hers->IsCurrentPlayerSeat());
}

TEST_F(SeatsTest, TransfersNeedAPlayingOrFinishedParty) {
    struct Case {
        ModelMode Mode;
        std::optional<GamePartyStatus> Party;
        bool Mobile;
        PlayMode Play;
        bool Able;
    };
    // Setup needs no party, while a game needs one that is playing or finished. In Preview the two
    // rows differ in device and play mode: the phone in hot seat play may transfer, the other may
    // not.
    const Case cases[] = {
        {ModelMode::Setup, std::nullopt, false, PlayMode::Online, true},
        {ModelMode::Game, std::nullopt, false, PlayMode::Online, false},
        {ModelMode::Game, GamePartyStatus::Awaiting, false, PlayMode::Online, false},
        {ModelMode::Game, GamePartyStatus::Playing, false, PlayMode::Online, true},
        {ModelMode::Game, GamePartyStatus::Finished, false, PlayMode::Online, true},
        {ModelMode::DemoGame, GamePartyStatus::Frozen, false, PlayMode::Online, false},
        {ModelMode::Demo, GamePartyStatus::Scoring, false, PlayMode::Online, false},
        {ModelMode::Demo, GamePartyStatus::Awaiting, true, PlayMode::Online, true},  // read as Playing on the phone
        {ModelMode::Preview, std::nullopt, false, PlayMode::Online, false},
        {ModelMode::Preview, std::nullopt, true, PlayMode::HotSeat, true},
    };
    // One seat serves all cases, since the answer is worked out anew from the mode, the party and
    // the settings.
    auto seat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, std::nullopt);
    for (const auto& c : cases) {
        model.SetMode(c.Mode);
        Config::Instance().SetIsMobile(c.Mobile);
        Config::Instance().SetPlayMode(c.Play);
        // A party id is passed only where the case has a party; otherwise the status is Unknown.
        model.InitializeGame(nullptr, nullptr, nullptr, c.Party ? std::optional<int32_t>(1) : std::nullopt,
                             c.Party.value_or(GamePartyStatus::Unknown), {}, {});
        EXPECT_EQ(seat->IsAbleToTransfer(), c.Able) << EnumName(c.Mode);
    }
}

TEST_F(SeatsTest, HandChecksWithoutElements) {
    model.SetMode(ModelMode::Setup);
    auto seat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, std::nullopt);
    std::vector<std::shared_ptr<Element>> none;
    // A missing list and an empty one are refused alike.
    EXPECT_FALSE(seat->AddElements(nullptr));
    EXPECT_FALSE(seat->AddElements(&none));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn,
                                     "Nothing to add. Probably attempt to add already existing elements to Blue seat"));
    EXPECT_FALSE(seat->TransferToSeat(seat, &none));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Nothing to transfer. Abort TransferToSeat."));
    // Cleared because, unlike the seat-to-seat transfer, the transfers to the table refuse without
    // logging.
    env.Logger->Clear();
    EXPECT_FALSE(seat->TransferToTable(&none));
    EXPECT_FALSE(seat->StartTransferToTable(nullptr));
    EXPECT_TRUE(env.Logger->Lines().empty());
    // No elements exist in this test, so the ids 1 and 2 resolve to nothing and the hand stays
    // empty.
    EXPECT_TRUE(seat->AddElementsInternal(std::vector<int32_t>{1, 2}).empty());
    EXPECT_EQ(seat->HandSize(), 0);
    // Without setup information the hand is visible. Once it is present, its AllowHand flag
    // decides, and that starts out false.
    EXPECT_TRUE(seat->IsHandVisible());
    auto setup = std::make_shared<Model::SetupInfo>();
    model.SetSetup(setup);
    EXPECT_FALSE(seat->IsHandVisible());
    // Changed through the shared object without setting it again, so the seat has to read the flag
    // at the time of the question.
    setup->AllowHand = true;
    EXPECT_TRUE(seat->IsHandVisible());
}

TEST_F(SeatsTest, CameraPresetsOfSeatsAndPlayers) {
    auto seat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, std::nullopt);
    // Three more than the seat has slots; the surplus is cut off and nine remain.
    CameraPresetArray twelve(12, std::make_shared<CameraSettings>(Vector3(), 1, 1, 1));
    seat->SetCameraPresets(&twelve);
    EXPECT_EQ(seat->CameraPresets().size(), 9u);
    // A null array empties the slots; it does not keep the earlier presets.
    seat->SetCameraPresets(nullptr);
    EXPECT_FALSE(seat->CameraPresets()[0]);

    auto me = model.CurrentPlayer();
    me->SaveCameraPreset(3, Vector3(1, 2, 3), 4, 5, 6, false);
    ASSERT_TRUE((*me->CameraPresets())[3]);  // unseated: its own slots
    EXPECT_FLOAT_EQ((*me->CameraPresets())[3]->Zoom, 5);
    // The slots run from 0 to 8, so 9 is just past the end and must be ignored.
    me->SaveCameraPreset(9, Vector3(), 0, 0, 0, false);  // outside the slots: nothing
    seat->SetPlayerId(1);
    model.UpdatePlayersSeats();
    me->SaveCameraPreset(0, Vector3(), 7, 7, 7, false);  // seated: the seat's slots
    ASSERT_TRUE(seat->CameraPresets()[0]);
    // The addresses are compared because a seated player hands out the seat's own array, not a
    // copy.
    EXPECT_EQ(me->CameraPresets().get(), &seat->CameraPresets());
    me->ResetCameraPresetsLocal();
    EXPECT_TRUE(seat->CameraPresets()[0]);  // the seat's presets are not touched
    // The third number is the rotation, hence the 3 expected below.
    seat->SaveLastCameraPreset(Vector3(), 1, 2, 3);
    ASSERT_TRUE(seat->LastCamera);
    EXPECT_FLOAT_EQ(seat->LastCamera->Rotation, 3);

    // The presets handed out outlive the removal of the seat they belong to.
    auto presets = me->CameraPresets();
    model.RemoveSeat(seat);
    // Gives up the test's own hold on the seat, so the array must be kept alive by the handed-out
    // pointer alone. Slot 0 still has to hold the preset saved while seated.
    seat.reset();
    model.UpdatePlayersSeats();
    ASSERT_EQ(presets->size(), 9u);
    EXPECT_TRUE((*presets)[0]);
}

}  // namespace
}  // namespace cv
