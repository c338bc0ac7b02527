/*
 * Checks the six permission answers of an element as a table, where each row describes a situation
 * and lists the expected answers. Check places a new card for each row, applies the row to the
 * card and the current player, compares the answers and removes the card again. The three matrix
 * tests differ in the party the model holds, which has to be set up before Check runs. The
 * remaining tests cover locked interaction, deselecting, control and a card outside the model.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "elements/ElementFixture.h"
#include "model/elements/Card.h"
#include "model/players/GamePartyStatus.h"
#include "service/records/TableRecords.h"

namespace cv {
namespace {

using test::ElementFixture;

// Who holds the control or the selection, seen from the current player.
enum class Holder { Nobody, Me, Other };

// One situation of the element and the answers of its six checks.
struct PermissionCase {
    const char* name;
    ModelMode mode;
    // The defaults describe a free element and a seated player, so a row names only what it
    // changes.
    bool seated = true;
    bool locked = false;
    Holder control = Holder::Nobody;
    Holder selection = Holder::Nobody;
    // Empty and 0 are different cases: an element with id 0 keeps every permission, while one with
    // no id and the temporary id -1 can only be selected and have its lock switched.
    std::optional<int32_t> id = 10;
    GameElementType type = GameElementType::Cards;
    // Runs after the lock and the holders are set, so it has the last word on the element.
    std::function<void(Element&)> adjust = nullptr;
    // select, interact, move, rotate, flip, lock switch
    bool expected[6];
};

// Nobody ends in the default branch and becomes an empty optional, which leaves the element
// without a holder.
std::optional<int32_t> HolderId(Holder holder) {
    switch (holder) {
        case Holder::Me: return ElementFixture::kPlayerId;
        case Holder::Other: return ElementFixture::kOtherPlayerId;
        default: return std::nullopt;
    }
}

class ElementPermissionTest : public ElementFixture {
protected:
    void Check(const std::vector<PermissionCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            model->SetMode(c.mode);
            // The player outlives the row, so the seat is written every time; otherwise an
            // unseated row would leave the following ones unseated too.
            Me()->SetSeat(c.seated ? seat : nullptr);
            // The object is a Card whatever type the row names, and only the manifest carries that
            // type. The board-typed rows therefore test how the checks read the manifest, not the
            // board class.
            auto element = Place<Card>(c.type, c.id);
            element->State()->SetLocked(c.locked);
            element->SetControlledBy(HolderId(c.control));
            element->SetSelectedBy(HolderId(c.selection));
            if (c.adjust) c.adjust(*element);
            // The order here has to match both expected and names, since the three arrays are
            // compared by index alone.
            bool actual[6] = {element->AllowSelect(), element->AllowInteract(), element->AllowMove(),
                              element->AllowRotate(), element->AllowFlip(),     element->AllowLockSwitch()};
            const char* names[6] = {"AllowSelect", "AllowInteract", "AllowMove",
                                    "AllowRotate", "AllowFlip",     "AllowLockSwitch"};
            for (int i = 0; i < 6; ++i) EXPECT_EQ(c.expected[i], actual[i]) << names[i];
            // The next row usually places a card with the same id 10, so this one must be gone by
            // then.
            model->RemoveElementInternal(element);
        }
    }
};

// Turns a change of the behaviour into a function that fits adjust. The change is captured by
// value because the returned lambda outlives this call.
auto Behaviour(std::function<void(BehaviourInfo&)> change) {
    return [change](Element& element) { change(*element.Behaviour()); };
}

TEST_F(ElementPermissionTest, MatrixWithoutGame) {
    const bool T = true, F = false;
    // Switches off all five flags at once; the Setup row that uses it still expects six times
    // true, which proves that the flags are ignored there.
    auto noFlags = Behaviour([](BehaviourInfo& b) {
        b.AllowSelect = b.AllowMove = b.AllowRotate = b.AllowFlip = b.AllowChangeLock = false;
    });
    // A lock takes away interact, move, rotate and flip but leaves select and the lock switch.
    // Control by another player refuses all six, whereas a selection by another player costs only
    // the lock switch. In Game, forbidding select takes the other five with it, while forbidding
    // move, rotate or flip on a card costs just that one answer. A rotation step of 0 counts as
    // forbidden rotation.
    Check({
        // Editing modes: the behaviour flags are not read.
        {.name = "setup, free", .mode = ModelMode::Setup, .expected = {T, T, T, T, T, T}},
        {.name = "setup, unseated", .mode = ModelMode::Setup, .seated = F, .expected = {T, T, T, T, T, T}},
        {.name = "setup, locked", .mode = ModelMode::Setup, .locked = T, .expected = {T, F, F, F, F, T}},
        {.name = "setup, controlled by other", .mode = ModelMode::Setup, .control = Holder::Other, .expected = {F, F, F, F, F, F}},
        {.name = "setup, controlled by me", .mode = ModelMode::Setup, .control = Holder::Me, .expected = {T, T, T, T, T, T}},
        {.name = "setup, selected by other", .mode = ModelMode::Setup, .selection = Holder::Other, .expected = {T, T, T, T, T, F}},
        {.name = "setup, selected by me", .mode = ModelMode::Setup, .selection = Holder::Me, .expected = {T, T, T, T, T, T}},
        {.name = "setup, temporary id", .mode = ModelMode::Setup, .id = std::nullopt,
         .adjust = [](Element& e) { e.SetTemporarlyId(-1); }, .expected = {T, F, F, F, F, T}},
        {.name = "setup, service id 0", .mode = ModelMode::Setup, .id = 0, .expected = {T, T, T, T, T, T}},
        {.name = "setup, every flag off", .mode = ModelMode::Setup, .adjust = noFlags, .expected = {T, T, T, T, T, T}},
        {.name = "preview, free", .mode = ModelMode::Preview, .seated = F, .expected = {T, T, T, T, T, T}},
        // Play modes: a seat, the flags and the selection check come in.
        {.name = "game, free", .mode = ModelMode::Game, .expected = {T, T, T, T, T, T}},
        {.name = "game, unseated", .mode = ModelMode::Game, .seated = F, .expected = {T, F, F, F, F, T}},
        {.name = "game, locked", .mode = ModelMode::Game, .locked = T, .expected = {T, F, F, F, F, T}},
        {.name = "game, controlled by other", .mode = ModelMode::Game, .control = Holder::Other, .expected = {F, F, F, F, F, F}},
        {.name = "game, select forbidden", .mode = ModelMode::Game, .adjust = Behaviour([](BehaviourInfo& b) { b.AllowSelect = false; }),
         .expected = {F, F, F, F, F, F}},
        {.name = "game, move forbidden", .mode = ModelMode::Game, .adjust = Behaviour([](BehaviourInfo& b) { b.AllowMove = false; }),
         .expected = {T, T, F, T, T, T}},
        {.name = "game, rotate forbidden", .mode = ModelMode::Game,
         .adjust = Behaviour([](BehaviourInfo& b) { b.AllowRotate = false; }), .expected = {T, T, T, F, T, T}},
        {.name = "game, rotation step 0", .mode = ModelMode::Game, .adjust = Behaviour([](BehaviourInfo& b) { b.SetRotation(0); }),
         .expected = {T, T, T, F, T, T}},
        {.name = "game, card flip forbidden", .mode = ModelMode::Game,
         .adjust = Behaviour([](BehaviourInfo& b) { b.AllowFlip = false; }), .expected = {T, T, T, T, F, T}},
        {.name = "game, board-typed flip forbidden", .mode = ModelMode::Game, .type = GameElementType::Boards,
         .adjust = Behaviour([](BehaviourInfo& b) { b.AllowFlip = false; }), .expected = {T, T, T, T, T, T}},
        {.name = "game, card lock forbidden", .mode = ModelMode::Game,
         .adjust = Behaviour([](BehaviourInfo& b) { b.AllowChangeLock = false; }), .expected = {T, T, T, T, T, F}},
        {.name = "game, board-typed lock forbidden", .mode = ModelMode::Game, .type = GameElementType::Boards,
         .adjust = Behaviour([](BehaviourInfo& b) { b.AllowChangeLock = false; }), .expected = {T, T, T, T, T, T}},
        {.name = "game, meeple-named lock forbidden", .mode = ModelMode::Game, .type = GameElementType::Boards,
         .adjust =
             [](Element& e) {
                 // Type and flag are the same as in the board-typed row above, where the flag had
                 // no effect. Only the name differs, and with it the lock switch is refused.
                 e.Behaviour()->AllowChangeLock = false;
                 e.Manifest()->ElementName = "Red Meeple";
             },
         .expected = {T, T, T, T, T, F}},
        {.name = "game, selected by other", .mode = ModelMode::Game, .selection = Holder::Other, .expected = {T, T, T, T, T, F}},
        // No behaviour reads as the default behaviour in every check.
        {.name = "game, null behaviour", .mode = ModelMode::Game, .adjust = [](Element& e) { e.SetBehaviour(nullptr); },
         .expected = {T, T, T, T, T, T}},
        {.name = "demo, seated", .mode = ModelMode::Demo, .expected = {T, T, T, T, T, T}},
        {.name = "demo, unseated", .mode = ModelMode::Demo, .seated = F, .expected = {F, F, F, F, F, F}},
        {.name = "demogame, unseated", .mode = ModelMode::DemoGame, .seated = F, .expected = {T, F, F, F, F, T}},
    });
}

TEST_F(ElementPermissionTest, MatrixWithAPartyThatIsNotPlaying) {
    const bool F = false;
    // The player keeps the default seat in both rows, so the refusals come from the status of the
    // party and not from a missing seat.
    model->InitializeGame(nullptr, nullptr, nullptr, 1, GamePartyStatus::Awaiting, DateTime{}, {});
    // The current player may not act: every check refuses, in the play modes.
    Check({
        {.name = "game, awaiting party", .mode = ModelMode::Game, .expected = {F, F, F, F, F, F}},
        {.name = "demogame, awaiting party", .mode = ModelMode::DemoGame, .expected = {F, F, F, F, F, F}},
    });
}

TEST_F(ElementPermissionTest, MatrixWithAPlayingParty) {
    const bool T = true, F = false;
    // A party in play is stricter than no party at all: unseated in Game, the player loses all six
    // answers here, but keeps select and the lock switch in the first matrix.
    model->InitializeGame(nullptr, nullptr, nullptr, 1, GamePartyStatus::Playing, DateTime{}, {});
    Check({
        {.name = "game, playing party, seated", .mode = ModelMode::Game, .expected = {T, T, T, T, T, T}},
        // Unseated players may not act while a party is played.
        {.name = "game, playing party, unseated", .mode = ModelMode::Game, .seated = F, .expected = {F, F, F, F, F, F}},
    });
}

TEST_F(ElementPermissionTest, LockedElementStillAllowsLockedInteraction) {
    auto element = Place<Card>(GameElementType::Cards);
    // AllowInteractLocked leaves out the lock but not the control check, so it turns false once
    // another player controls the card.
    element->State()->SetLocked(true);
    EXPECT_FALSE(element->AllowInteract());
    EXPECT_TRUE(element->AllowInteractLocked());
    element->SetControlledBy(kOtherPlayerId);
    EXPECT_FALSE(element->AllowInteractLocked());
}

TEST_F(ElementPermissionTest, DeselectAndControlChecks) {
    auto element = Place<Card>(GameElementType::Cards);
    // Deselecting requires the current player's own selection; no selection and another player's
    // selection both refuse.
    EXPECT_FALSE(element->AllowDeselect());
    element->SetSelectedBy(kOtherPlayerId);
    EXPECT_FALSE(element->AllowDeselect());
    element->SetSelectedBy(kPlayerId);
    EXPECT_TRUE(element->AllowDeselect());
    EXPECT_TRUE(element->IsSelectedByCurrentUser());

    // Control can be taken when nobody has it or when the current player already does, so asking
    // twice is not refused.
    EXPECT_TRUE(element->AbleForControl());
    element->SetControlledBy(kPlayerId);
    EXPECT_TRUE(element->IsControlledBy(kPlayerId));
    EXPECT_TRUE(element->AbleForControl());
    element->SetControlledBy(kOtherPlayerId);
    EXPECT_FALSE(element->AbleForControl());

    // A card that was never added to the model must answer false to these checks, even with nobody
    // holding it and no lock set.
    Card loose;
    EXPECT_FALSE(loose.AllowSelect());
    EXPECT_FALSE(loose.AllowDeselect());
    EXPECT_FALSE(loose.AllowInteract());
    EXPECT_FALSE(loose.AllowMove());
    EXPECT_FALSE(loose.AllowRotate());
}

}  // namespace
}  // namespace cv
