/*
 * Checks what an element does when a player acts on it: a call is refused, finds nothing to do, or
 * runs a command. The return value alone does not tell the last two apart, because true also
 * covers an outcome that already holds. So the tests read it together with Ran, which depends on
 * what the logger has noted, and clear the logger before a part that expects no command. The
 * remaining tests cover ids, shared behaviour and description records, state texts and the event
 * of a popped element.
 */
#include <vector>

#include "elements/ElementFixture.h"
#include "model/elements/Card.h"
#include "base/Errors.h"
#include "model/elements/MagneticPoint.h"
#include "model/events/ModelEvents.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ElementKindRecords.h"

namespace cv {
namespace {

using test::ElementFixture;

class ElementTest : public ElementFixture {};

// An id from SetId replaces the temporary one as soon as it is set, even when it is 0, but with 0
// the element still counts as temporary. Id gives -3, then 0, then 12, and only the 12 ends the
// temporary state.
TEST_F(ElementTest, IdentityFollowsServiceAndTemporaryIds) {
    Card card;
    card.SetTemporarlyId(-3);
    EXPECT_EQ(-3, card.Id());
    EXPECT_TRUE(card.IsTemporarly());
    card.SetId(0);
    EXPECT_EQ(0, card.Id());
    EXPECT_TRUE(card.IsTemporarly());
    card.SetId(12);
    EXPECT_EQ(12, card.Id());
    EXPECT_FALSE(card.IsTemporarly());
    // A new element has a state and a behaviour.
    ASSERT_NE(nullptr, card.State());
    ASSERT_NE(nullptr, card.Behaviour());
    EXPECT_TRUE(card.IsVisible());
}

// Elements without a behaviour of their own share one default record; whoever takes the
// record to change it changes a copy of the element's own, never the shared one.
TEST_F(ElementTest, ElementsShareTheDefaultBehaviourUntilOneChangesIt) {
    Card a, b;
    EXPECT_EQ(&a.ConstBehaviour(), &b.ConstBehaviour());
    EXPECT_EQ(Element::DefaultBehaviour().get(), &a.ConstBehaviour());

    // Behaviour() hands out a record for changing, so this call first gives the element its own
    // copy; ConstBehaviour() only reads and leaves the shared record in place.
    a.Behaviour()->AllowFlip = false;
    EXPECT_FALSE(a.ConstBehaviour().AllowFlip);
    EXPECT_TRUE(b.ConstBehaviour().AllowFlip) << "the other element keeps the default";
    EXPECT_TRUE(Element::DefaultBehaviour()->AllowFlip);
    EXPECT_TRUE(Card().ConstBehaviour().AllowFlip) << "a new element starts with the default";
    EXPECT_EQ(a.Behaviour(), a.Behaviour()) << "the copy is made once";

    // A behaviour that was set (the one of a public id) is handed out as it is, so a change
    // reaches every element that holds it, as before.
    auto ofPublicId = std::make_shared<BehaviourInfo>();
    a.SetBehaviour(ofPublicId);
    b.SetBehaviour(ofPublicId);
    a.Behaviour()->AllowMove = false;
    EXPECT_EQ(ofPublicId, b.Behaviour());
    EXPECT_FALSE(b.ConstBehaviour().AllowMove);

    a.SetBehaviour(nullptr);
    EXPECT_EQ(Element::DefaultBehaviour().get(), &a.ConstBehaviour()) << "no behaviour is the default again";
}

// A step of 0 is filled from the outline in the description: 60 for Hexagonal, 90 for Unknown and
// Meeple. A step set to 45 is kept even for a hexagon. Without a description there is no outline
// to go by, so 0 reads back as 0.
TEST_F(ElementTest, RotationStepFollowsTheOutline) {
    struct Case {
        GameElementForm form;
        int32_t rotation;
        int32_t expected;
    };
    for (const auto& c : std::vector<Case>{{GameElementForm::Hexagonal, 0, 60},
                                           {GameElementForm::Unknown, 0, 90},
                                           {GameElementForm::Meeple, 0, 90},
                                           {GameElementForm::Hexagonal, 45, 45}}) {
        Card card;
        auto behaviour = std::make_shared<BehaviourInfo>();
        behaviour->SetRotation(c.rotation);
        card.SetBehaviour(behaviour);
        EXPECT_EQ(c.rotation, card.Behaviour()->Rotation()) << "no description yet";
        auto manifest = Description(GameElementType::Tiles);
        manifest->ElementForm = c.form;
        card.SetManifest(manifest);
        EXPECT_EQ(c.expected, card.Behaviour()->Rotation());
    }
}

TEST_F(ElementTest, SelectAndDeselect) {
    auto card = Place<Card>(GameElementType::Cards);
    EXPECT_TRUE(card->Select());
    EXPECT_TRUE(Ran("SelectElementsAction"));
    EXPECT_EQ(kPlayerId, card->SelectedBy());
    EXPECT_TRUE(card->Deselect());
    EXPECT_TRUE(Ran("DeselectElementsAction"));
    EXPECT_FALSE(card->SelectedBy().has_value());

    // Refused: true only when the wanted outcome already holds.
    logger->Clear();
    // Somebody else controls the card, so Select returns false. Once the player is entered as the
    // selector directly, the same call returns true although the other player still has control.
    card->SetControlledBy(kOtherPlayerId);
    EXPECT_FALSE(card->Select());
    card->SetSelectedBy(kPlayerId);
    EXPECT_TRUE(card->Select());
    card->SetSelectedBy(kOtherPlayerId);
    EXPECT_FALSE(card->Deselect());
    // Nobody holds the card, so there is nothing to undo and Deselect returns true without a
    // command.
    card->SetSelectedBy(std::nullopt);
    EXPECT_TRUE(card->Deselect());
    EXPECT_FALSE(Ran("SelectElementsAction"));
    EXPECT_FALSE(Ran("DeselectElementsAction"));
}

TEST_F(ElementTest, LockClaimsTheSelectionAndSkipsTheCommandWhenNothingChanges) {
    auto card = Place<Card>(GameElementType::Cards);
    // Already locked, so Lock returns true without claiming the selection or running a command.
    card->State()->SetLocked(true);
    EXPECT_TRUE(card->Lock());
    EXPECT_FALSE(Ran("LockElementsAction"));
    EXPECT_FALSE(card->SelectedBy().has_value());

    // A real change of the lock needs the card selected by the player, so one call runs two
    // commands. Unlocking goes through the same LockElementsAction as locking.
    EXPECT_TRUE(card->Unlock());
    EXPECT_TRUE(Ran("SelectElementsAction"));
    EXPECT_TRUE(Ran("LockElementsAction"));
    EXPECT_EQ(kPlayerId, card->SelectedBy());

    logger->Clear();
    card->SetSelectedBy(kOtherPlayerId);
    EXPECT_FALSE(card->Lock());
    EXPECT_FALSE(Ran("LockElementsAction"));
}

TEST_F(ElementTest, RemoveAndDuplicateByMode) {
    struct Case {
        const char* name;
        ModelMode mode;
        GameElementType type;
        bool removes;
        bool duplicates;
    };
    // Setup allows both operations on a card. In Game a deck can be removed and a card cannot, and
    // DemoGame treats the deck the same way, but neither mode duplicates it. Demo allows neither
    // operation, even for a deck.
    for (const auto& c : std::vector<Case>{
             {"setup card", ModelMode::Setup, GameElementType::Cards, true, true},
             {"game card", ModelMode::Game, GameElementType::Cards, false, false},
             {"game deck", ModelMode::Game, GameElementType::Decks, true, false},
             {"demogame deck", ModelMode::DemoGame, GameElementType::Decks, true, false},
             {"demo deck", ModelMode::Demo, GameElementType::Decks, false, false},
         }) {
        SCOPED_TRACE(c.name);
        // Without this the RemoveElementAction of the setup case would still be in the log and
        // break the game card case, which expects none.
        logger->Clear();
        model->SetMode(c.mode);
        auto removed = Place<Card>(c.type);
        EXPECT_EQ(c.removes, removed->Remove());
        EXPECT_EQ(c.removes, Ran("RemoveElementAction"));
        // Duplicate gets an element of its own, since Remove has already been run on the first
        // one.
        auto element = Place<Card>(c.type);
        EXPECT_EQ(c.duplicates, element->Duplicate());
        EXPECT_EQ(c.duplicates, Ran("DuplicateElementAction"));
        // Somebody else's selection blocks both.
        element->SetSelectedBy(kOtherPlayerId);
        EXPECT_FALSE(element->Remove());
        EXPECT_FALSE(element->Duplicate());
    }
}

TEST_F(ElementTest, FlipAndFaceRunOnlyOnANewFace) {
    auto card = Place<Card>(GameElementType::Cards);
    // A new card has bottom face 0, so asking for 0 is already fulfilled: both calls return true
    // and no command runs.
    EXPECT_TRUE(card->Flip(0));
    EXPECT_TRUE(card->SetFace(0));
    EXPECT_FALSE(Ran("FlipElementAction"));
    EXPECT_FALSE(Ran("SetElementFaceAction"));
    EXPECT_TRUE(card->Flip(1));
    EXPECT_TRUE(Ran("FlipElementAction"));
    EXPECT_TRUE(card->SetFace(2));
    EXPECT_TRUE(Ran("SetElementFaceAction"));
    card->SetControlledBy(kOtherPlayerId);
    EXPECT_FALSE(card->Flip(1));

    // Face 0 flips to 1, while 3 flips back to 0, so the new face is not just the next number.
    card->State()->SetBottomFace(0);
    EXPECT_EQ(1, card->CalculateNewFlipFace());
    card->State()->SetBottomFace(3);
    EXPECT_EQ(0, card->CalculateNewFlipFace());
}

TEST_F(ElementTest, MovesDropsAndSyncs) {
    auto card = Place<Card>(GameElementType::Cards);
    EXPECT_TRUE(card->Move({1, 2, 3}));
    EXPECT_TRUE(Ran("MoveElementAction"));

    // There is no position to drop at: the call counts as done and runs nothing.
    EXPECT_TRUE(card->Drop(std::nullopt, Vector3()));
    EXPECT_FALSE(Ran("DropElementAction"));
    EXPECT_TRUE(card->Drop(Vector3(1, 0, 0), Vector3()));
    EXPECT_TRUE(Ran("DropElementAction"));

    // A position sync needs the current player's selection.
    EXPECT_FALSE(card->SyncPosition(Vector3(), Vector3()));
    card->SetSelectedBy(kPlayerId);
    // With the selection held, a missing second vector still returns true but sends nothing; the
    // command runs once both vectors are given.
    EXPECT_TRUE(card->SyncPosition(Vector3(), std::nullopt));
    EXPECT_FALSE(Ran("SyncPositionElementAction"));
    EXPECT_TRUE(card->SyncPosition(Vector3(), Vector3()));
    EXPECT_TRUE(Ran("SyncPositionElementAction"));

    card->SetSelectedBy(std::nullopt);
    // Releasing a card that nobody has selected is no failure, it just has no command to run.
    EXPECT_TRUE(card->DragRelease());
    EXPECT_FALSE(Ran("DragReleaseElementAction"));
    card->SetSelectedBy(kPlayerId);
    EXPECT_TRUE(card->DragRelease());
    EXPECT_TRUE(Ran("DragReleaseElementAction"));

    EXPECT_TRUE(card->Show());
    EXPECT_TRUE(card->Hide(true));
    EXPECT_TRUE(Ran("ChangeElementVisibilityAction"));
    EXPECT_TRUE(card->SetAnimationState(ElementAnimationState::Drag));
    EXPECT_TRUE(Ran("SetElementAnimationStateAction"));
    EXPECT_TRUE(card->StopSimulation());
    EXPECT_TRUE(Ran("SimulateElementsAction"));

    // The inner catch checks the message and throws the exception again, so that EXPECT_THROW can
    // still check its type.
    EXPECT_THROW(
        {
            try {
                card->Rotate(Vector3());
            } catch (const NotImplementedException& error) {
                EXPECT_STREQ("Rotate method obsolete.", error.what());
                throw;
            }
        },
        NotImplementedException);

    // The current player may not act: everything is refused.
    logger->Clear();
    model->SetMode(ModelMode::Demo);
    Me()->SetSeat(nullptr);
    EXPECT_FALSE(card->Move({1, 2, 3}));
    EXPECT_FALSE(card->Drop(Vector3(), Vector3()));
    EXPECT_FALSE(card->DragRelease());
    EXPECT_FALSE(card->Show());
    EXPECT_FALSE(card->Hide(false));
    EXPECT_FALSE(card->SetAnimationState(ElementAnimationState::Drag));
    EXPECT_FALSE(card->Remove());
    EXPECT_FALSE(logger->ContainsAny("Execute "));
    // This card is in no model, so StopSimulation returns false where the placed card above got
    // true.
    Card loose;
    EXPECT_FALSE(loose.StopSimulation());
}

// SetScale takes a change in percent of the current scale: 50 turns 1 into 1 * 1.5 = 1.5, and -50
// turns 1.5 into 1.5 * 0.5 = 0.75.
TEST_F(ElementTest, ScalingInSetup) {
    auto card = Place<Card>(GameElementType::Cards);
    card->State()->AcceptChanges();
    // A zero scale becomes (1, 1, 1) first, through the tracking setter.
    EXPECT_TRUE(card->SetScale(50));
    EXPECT_EQ(Vector3(1.5f, 1.5f, 1.5f), card->State()->Scale());
    // The mark comes from the step from zero to one, not from the scaling itself.
    EXPECT_TRUE(card->State()->HasChanges());
    EXPECT_TRUE(logger->Contains(LogLevel::Warn, "zero to one"));
    EXPECT_TRUE(logger->Contains(LogLevel::Warn, "<color=red>SetScale: <color=orange>50</color> current scale is "));

    // Changes in place leave the mark alone.
    card->State()->AcceptChanges();
    EXPECT_TRUE(card->SetScale(-50));
    EXPECT_EQ(Vector3(0.75f, 0.75f, 0.75f), card->State()->Scale());
    EXPECT_FALSE(card->State()->HasChanges());
    EXPECT_TRUE(card->SetScaleTo({2, 3, 4}));
    EXPECT_EQ(Vector3(2, 3, 4), card->State()->Scale());
    EXPECT_FALSE(card->State()->HasChanges());
    // 0 resets the scale to (1, 1, 1); taken as a change in percent it would have left (2, 3, 4)
    // alone.
    EXPECT_TRUE(card->SetScale(0));
    EXPECT_EQ(Vector3(1, 1, 1), card->State()->Scale());

    // A flat element keeps its thickness.
    card->Manifest()->Representation = RepresentationType::FlatReconstruction;
    card->SetScaleTo({1, 1, 0.5f});
    EXPECT_TRUE(card->SetScale(100));
    EXPECT_EQ(Vector3(2, 2, 0.5f), card->State()->Scale());

    model->SetMode(ModelMode::Game);
    EXPECT_FALSE(card->SetScale(10));
    EXPECT_FALSE(card->SetScaleTo({1, 1, 1}));
    EXPECT_EQ(Vector3(2, 2, 0.5f), card->State()->Scale());
}

TEST_F(ElementTest, ElementTypes) {
    Card card;
    EXPECT_EQ(GameElementType::Any, card.GetElementType());
    EXPECT_EQ(GameElementType::Any, Element::GetElementType(static_cast<const Element*>(nullptr)));
    EXPECT_EQ(nullptr, card.RepresentativeElement());

    auto random = Description(GameElementType::RandomElement);
    card.SetManifest(random);
    // The type of a random element comes from RandomElementInfo, so without it GetElementType
    // throws. The subtype call does not throw in that state and gives Unknown.
    EXPECT_THROW(
        {
            try {
                card.GetElementType();
            } catch (const InvalidOperationException& error) {
                EXPECT_STREQ("Random element manifest has no RandomElementType value.", error.what());
                throw;
            }
        },
        InvalidOperationException);
    EXPECT_EQ(GamePiecesType::Unknown, card.GetElementSubType());

    // The card holds the same description object, so filling it in here reaches the card without
    // another SetManifest.
    random->RandomElementInfo = std::make_shared<RandomElementInfo>();
    random->RandomElementInfo->ElementsType = GameElementType::GamePieces;
    random->GamePiecesType = GamePiecesType::Library;
    EXPECT_EQ(GameElementType::GamePieces, card.GetElementType());
    EXPECT_EQ(GamePiecesType::Library, card.GetElementSubType());

    auto placed = Place<Card>(GameElementType::Tiles);
    EXPECT_EQ(placed, placed->RepresentativeElement());
}

TEST_F(ElementTest, PlainStateTextRoundTrip) {
    auto card = Place<Card>(GameElementType::Cards);
    auto before = card->State();
    // Texts without a state leave the element with the very same record object, which the pointer
    // comparison below shows.
    card->StateFromString(std::nullopt);
    card->StateFromString("");
    card->StateFromString("null");
    EXPECT_EQ(before, card->State());

    card->StateFromString(R"({"BottomFace":1,"Locked":true,"Position":{"X":1.5},"Seat":2})");
    // A readable text replaces the record as a whole. Holding the old one in "before" keeps its
    // address in use, so unequal pointers do mean a new object. Keys that the text lacks get
    // default values, which is why Scale comes out empty below.
    EXPECT_NE(before, card->State());
    EXPECT_EQ(1, card->State()->BottomFace());
    EXPECT_TRUE(card->IsLocked());
    EXPECT_EQ(2, card->State()->Seat());
    // A state read from text counts as accepted, although a newly made record starts out marked.
    EXPECT_FALSE(card->State()->HasChanges());
    EXPECT_EQ(R"({"BottomFace":1,"Locked":true,"Position":{"X":1.5},"Rotation":{},"Scale":{},"Seat":2,"IsVisible":true})",
              card->StateToString());

    auto read = card->State();
    EXPECT_THROW(card->StateFromString("{\"Locked\":"), JsonParseError);
    EXPECT_EQ(read, card->State());
}

TEST_F(ElementTest, ABadStateTextIsLoggedAndTheElementKeepsItsState) {
    auto card = Place<Card>(GameElementType::Cards);
    auto before = card->State();
    // The Try form turns the parse error into a log entry and false, while StateFromString lets
    // the exception out.
    EXPECT_FALSE(card->TryStateFromString(R"({"Position":"left"})"));
    EXPECT_EQ(before, card->State());
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "Failed to read the state of element '10'"));
    EXPECT_TRUE(card->TryStateFromString(R"({"Locked":true})"));
    EXPECT_TRUE(card->IsLocked());
}

TEST_F(ElementTest, PoppedElementIsAnnounced) {
    // The recorder has to exist before the event is raised, and its count is read after
    // ProcessQueue, which delivers what is queued.
    auto popped = Record(Model::Events::ElementPoped);
    auto card = Place<Card>(GameElementType::Cards);
    card->ElementPoped(Me());
    EventManager::Instance().ProcessQueue();
    ASSERT_EQ(1u, popped->Count());
    EXPECT_EQ(Me(), popped->Received()[0]->InitiatedBy());
}

TEST_F(ElementTest, PatchReplacesTheReconstructionPartsOfTheSameDescription) {
    auto card = Place<Card>(GameElementType::Cards);
    card->Manifest()->ElementName = "kept";
    // 999 is not the id of the card's description, so the first PatchManifest must change nothing;
    // the id is made equal further down.
    auto patch = Description(GameElementType::Cards, 999);
    patch->FlatReconstruction = std::make_shared<FlatReconstructionInfo>();
    patch->AdvancedCollider = "{}";
    patch->FrontMagneticMap = std::make_shared<MagneticMapInfo>();
    patch->FrontMagneticMap->Circles.resize(2);
    patch->FrontMagneticMap->Circles[0].Radius = 1;
    patch->FrontMagneticMap->Circles[1].Radius = 2;
    for (auto& circle : patch->FrontMagneticMap->Circles) circle.Center = std::make_shared<Vector2>(1, 1);
    patch->ElementName = "patched";

    card->PatchManifest(patch);
    EXPECT_EQ(nullptr, card->Manifest()->FlatReconstruction) << "another description";
    card->PatchManifest(nullptr);

    patch->ElementId = card->Manifest()->ElementId;
    card->PatchManifest(patch);
    // The patch's object itself is taken over, not a copy, so both descriptions share it
    // afterwards. ElementName is not among the patched parts and stays as it was.
    EXPECT_EQ(patch->FlatReconstruction, card->Manifest()->FlatReconstruction);
    EXPECT_EQ("{}", card->Manifest()->AdvancedCollider);
    EXPECT_EQ("kept", card->Manifest()->ElementName);
    ASSERT_TRUE(card->MagneticPoints().has_value());
    // One magnetic point for each of the two circles in the front map.
    EXPECT_EQ(2u, card->MagneticPoints()->size());
    EXPECT_TRUE(card->HasMagnet());
}

}  // namespace
}  // namespace cv
