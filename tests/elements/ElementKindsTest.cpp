/*
 * Checks how the special element kinds depart from a plain element: what they refuse, how they
 * take over and write their state, and how their values step or wrap. Each test places an element
 * through the fixture, changes its state, its manifest or the model's mode, and reads the answers
 * back. Commands are recognised by their log line, so a check for one depends on what the logger
 * has captured since its last Clear. The mobile flag, the clock and the random source are
 * process-wide, so a test that changes one of them resets it afterwards.
 */
#include <memory>
#include <vector>

#include "elements/ElementFixture.h"
#include "base/Clock.h"
#include "model/elements/Counter.h"
#include "model/elements/Dice.h"
#include "model/states/ElementStateText.h"
#include "model/elements/GameBoard.h"
#include "model/elements/GameSkybox.h"
#include "model/containers/HiddenArea.h"
#include "model/elements/PictureCounter.h"
#include "model/elements/RandomElement.h"
#include "base/RandomProvider.h"
#include "model/elements/Surface.h"
#include "model/elements/Table.h"
#include "service/records/ElementKindRecords.h"
#include "support/FixedRandom.h"
#include "support/ManualClock.h"

namespace cv {
namespace {

using test::ElementFixture;

class ElementKindsTest : public ElementFixture {};

using test::FixedRandom;

TEST_F(ElementKindsTest, BoardsStartLockedOnThisDevice) {
    auto board = Place<GameBoard>(GameElementType::Boards);
    // Nothing has called SetLocked yet, so the lock is the board's starting state, and select,
    // move, drop and rotate all refuse because of it.
    EXPECT_TRUE(board->Locked());
    EXPECT_FALSE(board->AllowSelect());
    EXPECT_FALSE(board->AllowMove());
    EXPECT_FALSE(board->Move({1, 0, 0}));
    EXPECT_FALSE(board->Drop(Vector3(), Vector3()));
    EXPECT_FALSE(board->Rotate(Vector3()));

    // Unlocking brings back select, move and drop, but AllowFlip, AllowLockSwitch and Lock go on
    // refusing.
    board->SetLocked(false);
    EXPECT_TRUE(board->AllowSelect());
    EXPECT_TRUE(board->Move({1, 0, 0}));
    EXPECT_TRUE(board->Drop(Vector3(), Vector3()));
    EXPECT_THROW(board->Rotate(Vector3()), NotImplementedException);
    EXPECT_FALSE(board->AllowFlip());
    EXPECT_FALSE(board->AllowLockSwitch());
    EXPECT_FALSE(board->Lock());

    // Locking again deselects the board first.
    board->SetSelectedBy(kPlayerId);
    board->SetLocked(true);
    EXPECT_FALSE(board->SelectedBy().has_value());
    EXPECT_TRUE(Ran("DeselectElementsAction"));

    // The board is locked again at this point and Setup still lets it be removed, so the lock does
    // not guard removal.
    EXPECT_TRUE(board->Remove());
    model->SetMode(ModelMode::Game);
    EXPECT_FALSE(board->Remove());
}

TEST_F(ElementKindsTest, FixedElementsCannotBeTouched) {
    std::vector<std::shared_ptr<Element>> fixed = {Place<Table>(GameElementType::GameTables),
                                                   Place<Surface>(GameElementType::Surfaces),
                                                   Place<GameSkybox>(GameElementType::Skyboxes)};
    for (const auto& element : fixed) {
        SCOPED_TRACE(EnumName(element->Manifest()->ElementType));
        // A free card in Setup may be selected, flipped and have its lock switched, so a refusal
        // in this mode comes from the kind of element and not from the mode.
        model->SetMode(ModelMode::Setup);
        EXPECT_FALSE(element->AllowSelect());
        EXPECT_FALSE(element->Select());
        EXPECT_FALSE(element->AllowDeselect());
        EXPECT_FALSE(element->Deselect());
        EXPECT_FALSE(element->AllowFlip());
        EXPECT_FALSE(element->Flip(1));
        EXPECT_FALSE(element->SetFace(1));
        EXPECT_FALSE(element->Move({1, 1, 1}));
        EXPECT_FALSE(element->Duplicate());
        EXPECT_FALSE(element->Rotate(Vector3()));
        EXPECT_FALSE(element->Drop(Vector3(), Vector3()));
        EXPECT_FALSE(element->SyncPosition(Vector3(), Vector3()));
        EXPECT_FALSE(element->Show());
        EXPECT_FALSE(element->Hide(false));
        EXPECT_FALSE(element->AllowLockSwitch());
        EXPECT_FALSE(element->Lock());
        EXPECT_FALSE(element->Unlock());
        model->SetMode(ModelMode::Game);
        EXPECT_FALSE(element->AllowMove());
        EXPECT_FALSE(element->AllowRotate());
        EXPECT_FALSE(element->AllowInteract());
        EXPECT_FALSE(element->Remove());
        model->SetMode(ModelMode::Setup);
        // Clears the log so that the removal command found below belongs to this element and not
        // to the one removed in the previous round.
        logger->Clear();
        EXPECT_TRUE(element->Remove());
        EXPECT_TRUE(Ran("RemoveElementAction"));
    }
}

TEST_F(ElementKindsTest, TableStateIsItsOwnAndNeverLocked) {
    auto table = Place<Table>(GameElementType::GameTables);
    auto record = table->TableState();
    // Both accessors return the same object. The pointer is kept to show later that new states are
    // copied into this record and do not replace it.
    EXPECT_EQ(record, table->State());
    EXPECT_EQ(Vector3(1, 1, 1), table->State()->Scale());

    auto written = std::make_shared<ElementStateInfo>();
    written->SetLocked(true);
    written->SetDeckId(4);
    written->SetSeat(2);
    written->SetBottomFace(1);
    written->SetPosition({1, 2, 3});
    // Only part of the written state gets through: face 1 and position (1, 2, 3) arrive, while the
    // lock, the deck id and the seat are dropped.
    table->SetState(written);
    EXPECT_EQ(record, table->State());
    EXPECT_FALSE(table->IsLocked());
    EXPECT_FALSE(table->State()->DeckId().has_value());
    EXPECT_FALSE(table->State()->Seat().has_value());
    EXPECT_EQ(1, table->State()->BottomFace());
    EXPECT_EQ(Vector3(1, 2, 3), table->State()->Position());

    struct Case {
        const char* text;
        Vector3 scale;
        Vector3 position;
    };
    for (const auto& c : std::vector<Case>{
             {R"({"Scale":{"X":2.5,"Y":1,"Z":3},"Locked":true,"Position":{"X":4}})", {2.5f, 1, 3}, {4, 0, 0}},
             {R"({"Position":{"Y":1}})", {1, 1, 1}, {0, 1, 0}},
             {"", {1, 1, 1}, {0, 0, 0}},
         }) {
        SCOPED_TRACE(c.text);
        // Fills the record with other values before each parse, so that the expected ones must
        // come from the text or from a reset. For the text that only holds Y = 1, the scale goes
        // from (9, 9, 9) back to (1, 1, 1), and the position goes from (1, 2, 3) to (0, 1, 0).
        table->SetState(written);
        table->TableState()->SetScale({9, 9, 9});
        table->StateFromString(c.text);
        EXPECT_EQ(record, table->State());
        EXPECT_EQ(c.scale, table->State()->Scale());
        EXPECT_EQ(c.position, table->State()->Position());
        EXPECT_FALSE(table->IsLocked());
        EXPECT_FALSE(table->State()->HasChanges());
    }
    table->StateFromString(std::nullopt);
    EXPECT_EQ(Vector3(1, 1, 1), table->State()->Scale());
    // Coordinates that are zero are left out, which leaves {} for position and rotation, while
    // whole numbers keep one decimal, as in 1.0.
    table->TableState()->SetScale({1.23456f, 1, 1});
    EXPECT_EQ(R"({"Position":{},"Rotation":{},"Scale":{"X":1.23456,"Y":1.0,"Z":1.0}})", table->StateToString());
}

TEST_F(ElementKindsTest, CounterStateAndValue) {
    auto counter = Place<Counter>(GameElementType::Counters);
    EXPECT_FALSE(counter->AllowFlip());
    EXPECT_FALSE(counter->Flip(1));
    EXPECT_EQ(counter->CounterState(), counter->State());

    counter->CounterState()->SetCounterValue(5);
    counter->CounterState()->SetPosition({1, 1, 1});
    counter->CounterState()->SetLocked(true);
    // A null state is a reset and not a no-op: the value 5, the position (1, 1, 1) and the lock
    // all go back to their defaults.
    counter->SetState(nullptr);
    EXPECT_EQ(0, counter->CounterState()->CounterValue());
    EXPECT_EQ(Vector3(), counter->State()->Position());
    EXPECT_FALSE(counter->IsLocked());

    // Keeps the old pointer to tell a skipped parse from a replaced record. Empty or absent text
    // leaves the counter as it is, whereas the table resets on an empty text. After a real text, a
    // pointer taken earlier no longer refers to the counter's state.
    auto before = counter->CounterState();
    counter->StateFromString("");
    counter->StateFromString(std::nullopt);
    EXPECT_EQ(before, counter->CounterState());
    counter->StateFromString(R"({"Locked":true,"CounterValue":4,"Position":{"X":0.5}})");
    EXPECT_NE(before, counter->CounterState()) << "the counter's record is replaced";
    EXPECT_EQ(4, counter->CounterState()->CounterValue());
    EXPECT_FALSE(counter->State()->HasChanges());
    EXPECT_EQ(R"({"Locked":true,"Position":{"X":0.5},"Rotation":{},"CounterValue":4})", counter->StateToString());

    // The value goes through the counter command, which skips an unchanged value.
    counter->SetValue(4);
    EXPECT_EQ(4, counter->CounterState()->CounterValue());
    // A plain counter accepts negative values as they are; a picture counter would turn them into
    // a slide index.
    counter->SetValue(-2);
    EXPECT_EQ(-2, counter->CounterState()->CounterValue());
}

TEST_F(ElementKindsTest, PictureCounterWrapsItsValue) {
    auto counter = Place<PictureCounter>(GameElementType::PictureCounters);
    auto& manifest = *counter->Manifest();
    manifest.PictureCounterInfo = std::make_shared<PictureCounterInfo>();
    // The order runs against the position: slide 0 has value 0 and order 3, slide 3 has value 30
    // and order 0. No slide has an order equal to its index, so mixing up the two would show.
    for (int i = 0; i < 4; ++i) {
        SlideInfo slide;
        slide.Value = i * 10;
        slide.Order = 3 - i;
        manifest.PictureCounterInfo->Slides.push_back(slide);
    }
    // Three atlases for four slides leave order 3 without one, and the width 22 makes the atlas at
    // index 2 recognisable.
    manifest.Atlases.emplace(3);
    (*manifest.Atlases)[2].Width = 22;
    ASSERT_EQ(4, counter->Count());

    struct Case {
        int32_t value;
        int32_t sent;
    };
    // With four slides the stored index matches a remainder that is kept non-negative: 9 gives 1,
    // 4 gives 0, and -9 gives 3 because -9 + 12 = 3.
    for (const auto& c : std::vector<Case>{{-1, 3}, {9, 1}, {4, 0}, {2 * 4 + 1, 1}, {-9, 3}, {2, 2}}) {
        SCOPED_TRACE(c.value);
        counter->SetValue(c.value);
        EXPECT_EQ(c.sent, counter->Index());
    }
    // Starts on the last slide, so the first Slide has to wrap from 3 to 0 and the second moves on
    // to 1.
    counter->CounterState()->SetCounterValue(3);
    counter->Slide();
    EXPECT_EQ(0, counter->Index());
    counter->Slide();
    EXPECT_EQ(1, counter->Index());
    // Sliding stays possible on a locked counter.
    counter->State()->SetLocked(true);
    counter->Slide();
    EXPECT_EQ(2, counter->Index());

    // GetSlide clamps where SetValue wraps. Index -5 gives the first slide with value 0; wrapping
    // would have reached slide 3 with value 30.
    EXPECT_EQ(0, counter->GetSlide(-5)->Value);
    EXPECT_EQ(30, counter->GetSlide(99)->Value);
    EXPECT_EQ(20, counter->CurrentSlide()->Value);
    // Slide 2 has order 1: the second atlas. Slide 1 has order 2.
    EXPECT_EQ(22, counter->GetAtlasForSlide(1)->Width);
    ASSERT_TRUE(counter->GetCurrentSlideAtlas().has_value());
    counter->CounterState()->SetCounterValue(0);  // order 3: no such atlas
    EXPECT_FALSE(counter->GetCurrentSlideAtlas().has_value());
    // Writing to the state directly bypasses the wrapping of SetValue, so 7 stays 7. CurrentSlide
    // does not clamp it either and answers empty, although GetSlide(99) above returned the last
    // slide.
    counter->CounterState()->SetCounterValue(7);
    EXPECT_FALSE(counter->CurrentSlide().has_value());

    // The manual clock takes the place of the process-wide one until the null install at the end;
    // without that, later tests would run on it. The picked slide is not fixed here, so only its
    // range from 0 to 3 is checked.
    auto clock = std::make_shared<test::ManualClock>();
    Clock::Install(clock);
    counter->CounterState()->SetCounterValue(0);
    counter->Randomize();
    EXPECT_GE(counter->Index(), 0);
    EXPECT_LT(counter->Index(), 4);
    EXPECT_TRUE(Ran("ChangeCounterValueAction"));
    Clock::Install(nullptr);
}

TEST_F(ElementKindsTest, PictureCounterWithoutSlidesDoesNothing) {
    auto counter = Place<PictureCounter>(GameElementType::PictureCounters);
    // There are two ways to have no slides: no PictureCounterInfo at all, or one with an empty
    // list. Both must give a count of 0, so there is nothing to wrap by, and GetSlide has no slide
    // to clamp to.
    for (bool withRecord : {false, true}) {
        SCOPED_TRACE(withRecord);
        if (withRecord) counter->Manifest()->PictureCounterInfo = std::make_shared<PictureCounterInfo>();
        // Ran searches everything captured so far, so clearing first limits the negative check to
        // the calls of this round.
        logger->Clear();
        EXPECT_EQ(0, counter->Count());
        counter->SetValue(-1);
        counter->SetValue(5);
        counter->Slide();
        counter->Randomize();
        EXPECT_FALSE(Ran("ChangeCounterValueAction"));
        EXPECT_EQ(0, counter->Index());
        EXPECT_FALSE(counter->GetSlide(0).has_value());
        EXPECT_FALSE(counter->GetAtlasForSlide(0).has_value());
        EXPECT_FALSE(counter->CurrentSlide().has_value());
        EXPECT_FALSE(counter->GetCurrentSlideAtlas().has_value());
    }
}

TEST_F(ElementKindsTest, PictureCounterRandomizeNeedsTheBehaviourInPlay) {
    auto counter = Place<PictureCounter>(GameElementType::PictureCounters);
    counter->Manifest()->PictureCounterInfo = std::make_shared<PictureCounterInfo>();
    // Two default slides make sure that an empty counter cannot be the reason for a refusal; what
    // varies below is the mode and the flag.
    counter->Manifest()->PictureCounterInfo->Slides.resize(2);
    counter->Behaviour()->AllowRandomize = false;
    EXPECT_TRUE(counter->AllowRandomize()) << "setup editing";
    model->SetMode(ModelMode::Game);
    EXPECT_FALSE(counter->AllowRandomize());
    counter->Behaviour()->AllowRandomize = true;
    EXPECT_TRUE(counter->AllowRandomize());
}

TEST_F(ElementKindsTest, DiceStepThroughTheirFaces) {
    struct Case {
        DiceType type;
        uint8_t face;
        uint8_t next;
    };
    // Faces count from 0, and the next one is face + 1 until the die runs out: a D20 goes from 5
    // to 6 but from 19 to 0, and a D4 from 3 to 0. Unknown and the cast value 7 give no face count
    // to step through, so face 5 leads back to 0.
    for (const auto& c : std::vector<Case>{{DiceType::D20, 19, 0},
                                           {DiceType::D20, 5, 6},
                                           {DiceType::Unknown, 5, 0},
                                           {DiceType::D4, 3, 0},
                                           {DiceType::D12, 11, 0},
                                           {static_cast<DiceType>(7), 5, 0}}) {
        SCOPED_TRACE(EnumName(c.type));
        // This die is never added to the model: the next face is worked out from its manifest and
        // its bottom face alone.
        Dice dice;
        auto manifest = Description(GameElementType::Dice);
        manifest->DiceType = c.type;
        dice.SetManifest(manifest);
        dice.State()->SetBottomFace(c.face);
        EXPECT_EQ(c.next, dice.CalculateNewFlipFace());
    }

    auto dice = Place<Dice>(GameElementType::Dice);
    // A fixed random source makes the launch repeatable. It is process-wide, so it is taken out
    // again right after the launch.
    RandomProvider::Install(std::make_shared<FixedRandom>(4));
    EXPECT_TRUE(dice->Launch());
    EXPECT_TRUE(Ran("LaunchDiceAction"));
    RandomProvider::Install(nullptr);
    // The mode is still Setup, so the refusal that follows comes from the lock.
    dice->State()->SetLocked(true);
    EXPECT_FALSE(dice->Launch(2));
}

TEST_F(ElementKindsTest, RandomElementFlipsOnlyForFlatKinds) {
    auto random = Place<RandomElement>(GameElementType::RandomElement);
    EXPECT_FALSE(random->AllowFlip()) << "no group";
    random->Manifest()->RandomElementInfo = std::make_shared<RandomElementInfo>();
    struct Case {
        GameElementType type;
        bool flips;
    };
    for (const auto& c : std::vector<Case>{{GameElementType::Cards, true},
                                           {GameElementType::Tiles, true},
                                           {GameElementType::Tokens, true},
                                           {GameElementType::GamePieces, true},
                                           {GameElementType::Dice, false},
                                           {GameElementType::Counters, false}}) {
        SCOPED_TRACE(EnumName(c.type));
        // The kind changes in place on one element, so AllowFlip has to read it on every call; an
        // answer remembered from GamePieces would be wrong for Dice.
        random->Manifest()->RandomElementInfo->ElementsType = c.type;
        EXPECT_EQ(c.flips, random->AllowFlip());
    }
    // Back to a kind that flips, so that the lock is the only reason left to refuse.
    random->Manifest()->RandomElementInfo->ElementsType = GameElementType::Cards;
    random->State()->SetLocked(true);
    EXPECT_FALSE(random->AllowFlip());
}

TEST_F(ElementKindsTest, RandomElementFindsTheFirstDescriptionOfItsGroup) {
    auto random = Place<RandomElement>(GameElementType::RandomElement);
    random->Manifest()->RandomElementInfo = std::make_shared<RandomElementInfo>();
    // The group exists but lists no ids yet, which gives null just like an id that no description
    // has.
    EXPECT_EQ(nullptr, random->GetElementManifest());
    auto first = Description(GameElementType::Cards, 31);
    auto second = Description(GameElementType::Cards, 32);
    // The descriptions are stored as 32, 31 while the group asks for 31, 32. Getting 31 back shows
    // that the search follows the order of ElementIds and not that of SetupElementsInfo.
    model->SetupElementsInfo = {second, first};
    random->Manifest()->RandomElementInfo->ElementIds = {31, 32};
    EXPECT_EQ(first, random->GetElementManifest());
    random->Manifest()->RandomElementInfo->ElementIds = {33};
    EXPECT_EQ(nullptr, random->GetElementManifest());
    // This element has no manifest and was never added to the model; the lookup must still answer
    // null.
    RandomElement loose;
    EXPECT_EQ(nullptr, loose.GetElementManifest());
}

TEST_F(ElementKindsTest, HiddenAreaBelongsToOneSeatColour) {
    auto area = Place<HiddenArea>(GameElementType::HiddenAreas);
    // Seat 2 is red and has no player, while the fixture's seat 1 is blue and holds the current
    // player. The area takes its colour from the assigned seat; the model has no seat 5, so that
    // assignment leaves the colour Unknown.
    auto red = model->AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, std::nullopt);
    area->AssignSeat(5);
    EXPECT_EQ(SeatColor::Unknown, area->ColorId());
    area->AssignSeat(2);
    EXPECT_EQ(SeatColor::Red, area->ColorId());

    EXPECT_TRUE(area->AllowInteract()) << "setup: anybody who may act";
    EXPECT_TRUE(area->AllowMove());
    model->SetMode(ModelMode::Game);
    // The mobile flag has to be on for the colour check to be visible: without it the area is not
    // selectable in Game, and AllowInteract would refuse for that reason instead.
    Config::Instance().SetIsMobile(true);
    EXPECT_FALSE(area->AllowInteract()) << "the current player sits on blue";
    area->AssignSeat(1);
    EXPECT_TRUE(area->AllowInteract());
    // The matching colour grants interaction only. Moving, which Setup allowed, stays refused in
    // Game.
    EXPECT_FALSE(area->AllowMove());
    EXPECT_FALSE(area->AllowRotate());
    Config::Instance().SetIsMobile(false);
    EXPECT_FALSE(area->AllowSelect());
    EXPECT_FALSE(area->AllowInteract()) << "not selectable outside the phone client";
    model->SetMode(ModelMode::Preview);
    EXPECT_TRUE(area->AllowRotate());

    // Only bottom face 1 means Hidden. Face 2 reads as Visible again, so a check for any face
    // other than 0 would be wrong.
    EXPECT_EQ(HiddenAreaState::Visible, area->CurrentState());
    area->State()->SetBottomFace(1);
    EXPECT_EQ(HiddenAreaState::Hidden, area->CurrentState());
    area->State()->SetBottomFace(2);
    EXPECT_EQ(HiddenAreaState::Visible, area->CurrentState());

    EXPECT_FALSE(area->AllowLockSwitch());
    EXPECT_FALSE(area->AllowFlip());
    EXPECT_FALSE(area->Lock());
    EXPECT_FALSE(area->Show());
    EXPECT_FALSE(area->Hide(true));
    model->SetMode(ModelMode::Setup);
    // The answer false does not mean that nothing happened: the flip command is still found in the
    // log, even though AllowFlip refuses for this element.
    EXPECT_FALSE(area->ToggleShowContent());
    EXPECT_TRUE(Ran("FlipElementsAction"));
}

TEST_F(ElementKindsTest, HiddenAreaStateTextKeepsItsRecord) {
    auto area = Place<HiddenArea>(GameElementType::HiddenAreas);
    auto record = area->HiddenAreaState();
    // The text is read into the existing record, so the pointer taken above stays valid, whereas a
    // counter swaps in a new record. Deck id, seat and lock are accepted here, although a table
    // drops them when its state is set.
    area->StateFromString(R"({"BottomFace":1,"SeatColor":3,"Seat":2,"DeckId":5,"Locked":true,"Scale":{"X":4}})");
    EXPECT_EQ(record, area->State());
    EXPECT_EQ(SeatColor::Yellow, area->ColorId());
    EXPECT_EQ(1, area->State()->BottomFace());
    EXPECT_EQ(2, area->State()->Seat());
    EXPECT_EQ(5, area->State()->DeckId());
    EXPECT_TRUE(area->IsLocked());
    EXPECT_EQ(Vector3(), area->State()->Scale()) << "the scale is not taken over";
    EXPECT_FALSE(area->State()->HasChanges());
    EXPECT_EQ(R"({"BottomFace":1,"Locked":true,"Position":{},"Rotation":{},"DeckId":5,"Seat":2,"SeatColor":3})",
              area->StateToString());

    area->StateFromString("");
    area->StateFromString(std::nullopt);
    EXPECT_EQ(SeatColor::Yellow, area->ColorId());
    // The reset clears the face and the seat but leaves the colour, so an area that should lose
    // its colour needs a separate write.
    area->SetState(nullptr);
    EXPECT_EQ(0, area->State()->BottomFace());
    EXPECT_FALSE(area->State()->Seat().has_value());
    EXPECT_EQ(SeatColor::Yellow, area->ColorId());

    // The colour marks the record on every write.
    record->AcceptChanges();
    record->SetSeatColor(SeatColor::Yellow);
    EXPECT_TRUE(record->HasChanges());
}

}  // namespace
}  // namespace cv
