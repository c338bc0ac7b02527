// The local element handling on the table input fixture: real drags through the scene view,
// the scripted physics back end stepping the falls, and a scripted peer in the room that sees
// what this client sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "commands/frame/ParameterCode.h"
#include "engine/content/TemplateAsset.h"
#include "engine/runtime/Runtime.h"
#include "model/ModelExtensions.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/containers/Bag.h"
#include "model/containers/Deck.h"
#include "model/elements/Card.h"
#include "model/elements/Dice.h"
#include "model/elements/PictureCounter.h"
#include "model/elements/Tile.h"
#include "model/elements/Token.h"
#include "model/elements/VerticalToken.h"
#include "model/players/Player.h"
#include "model/states/ContainerStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "scene/TableInputFixture.h"
#include "scene/IMenuService.h"
#include "scene/controllers/IElementHover.h"
#include "scene/controllers/BagController.h"
#include "scene/controllers/ElementController.h"
#include "scene/controllers/SceneController.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "scene/elements/SceneDice.h"
#include "service/connection/SingleConnection.h"
#include "service/records/BehaviourInfo.h"
#include "support/RecordingAudio.h"
#include "support/RecordingLocalCursor.h"
#include "support/ScriptedRoom.h"

namespace cv {
namespace {

using test::FlatManifest;

// Tests place elements with the At builders, drive them with DragTo, Press and Release, and then
// check either the elements themselves or the messages the room recorded. Input and time advance
// only when RunInput or RunFrames is called, so every check sees a fixed moment of the gesture.
class ElementHandlingTest : public test::TableInputFixture {
protected:
    // The base SetUp runs first because the rest uses what it provides: storage, view, gameScene,
    // inputManager. The controller comes last, as it is handed the bag controller and the signals
    // at construction.
    void SetUp() override {
        TableInputFixture::SetUp();
        // Registered under the same name that DieAt passes to DieManifest, so a die placed later
        // finds its template.
        storage->Add("die", std::make_shared<TemplateAsset>("die", test::DieTemplate(true)), true);
        room = std::make_unique<test::ScriptedRoom>(&Model::Instance());
        // The 8 is the number the bag tests later pass to SetSelectedBy and SetControlledBy to
        // stand for another player.
        peer = &room->AddPeer(2, 8);
        // Finished falls are reported by the master alone, so the drop tests depend on this. Tests
        // about other clients set it back to false.
        Model::Instance().CurrentPlayer()->SetIsMaster(true);
        gameScene->ActiveIsSelection = true;
        gameScene->Audio = sounds.get();
        gameScene->Cursor = cursor.get();
        // This bag controller gets no event manager, menu or hide signal, and its Init is not
        // called here. BagHandlingTest replaces it with a complete one.
        bags = std::make_shared<BagController>(BagController::Dependencies{
            view, gameScene, inputManager, &Model::Instance(), nullptr, sounds, nullptr, nullptr});
        controller = std::make_unique<ElementController>(ElementController::Dependencies{
            view, gameScene, scene, inputManager, &Model::Instance(), nullptr, bags, rotate, afk, drop, showActions});
        controller->Init();
    }
    // Takes things down in the reverse of the SetUp order, so the controller is gone while the
    // room and the base fixture it worked with still exist.
    void TearDown() override {
        controller.reset();
        room.reset();
        TableInputFixture::TearDown();
    }

    SceneElement* CardAt(int32_t id, const Vec3& at) { return Place<Card>(FlatManifest(GameElementType::Cards), id, at); }
    SceneElement* TokenAt(int32_t id, const Vec3& at) {
        return Place<Token>(FlatManifest(GameElementType::Tokens, {1, 1, 0.1f}), id, at);
    }
    static Element& Domain(SceneElement* element) { return *element->DomainElement(); }
    // The element's own behaviour record (never the shared default one).
    static BehaviourInfo& Behave(SceneElement* element) {
        // A fresh record per call lets a test change a permission on one element alone. The
        // returned reference lives only as long as the element keeps the record, because the local
        // pointer ends with this function.
        auto behaviour = std::make_shared<BehaviourInfo>();
        Domain(element).SetBehaviour(behaviour);
        return *behaviour;
    }
    // The position is written to the domain state before the scene object is built from it, so
    // state and scene are not set separately.
    SceneElement* DieAt(int32_t id, const Vec3& at) {
        auto domain = DomainElement<Dice>(test::DieManifest("die"), id);
        domain->State()->SetPosition(Vector3(at.x, at.y, at.z));
        return Wire(Build<SceneDice>(domain));
    }
    // The cards exist in the model only, without scene objects of their own, and are created
    // before the deck whose state lists their ids. DeckAt(20, at, {11}) thus makes two model
    // elements, 11 and 20, and one scene element. The ids must differ from those already on the
    // table.
    SceneElement* DeckAt(int32_t id, const Vec3& at, const std::vector<int32_t>& cards) {
        for (int32_t card : cards) DomainElement<Card>(FlatManifest(GameElementType::Cards), card);
        auto deck = DomainElement<Deck>(FlatManifest(GameElementType::Decks, {1, 1.5f, 0.1f}), id);
        deck->DeckState()->SetElements(cards);
        deck->State()->SetPosition(Vector3(at.x, at.y, at.z));
        return Wire(Build(deck));
    }
    // Works like DeckAt: the tokens are made in the model first, then listed by id in the bag's
    // state. An empty content list gives an empty bag.
    SceneElement* BagAt(int32_t id, const Vec3& at, const std::vector<int32_t>& content) {
        for (int32_t token : content) DomainElement<Token>(FlatManifest(GameElementType::Tokens, {1, 1, 0.1f}), token);
        auto bag = DomainElement<Bag>(FlatManifest(GameElementType::Bags, {4, 4, 2}), id);
        std::dynamic_pointer_cast<ContainerStateInfo>(bag->State())->SetElements(content);
        bag->State()->SetPosition(Vector3(at.x, at.y, at.z));
        auto* element = Wire(Build<SceneElement, ElementView, test::BagVisuals>(bag));
        // A bag's shape comes with its model, which the test's flat description has not: a box
        // stands in for it.
        element->InputReciever()->GetGameObject()->AddComponent<BoxCollider>()->SetSize({4, 2, 4});
        return element;
    }
    // Reads the domain state and brings the yaw into the range from 0 to 360. fmod keeps the sign
    // of its input, so a turn from 30 by -90 arrives as -60 and is lifted to 300, which is the
    // form the expected values use.
    static float Yaw(SceneElement* element) {
        const float yaw = std::fmod(Domain(element).State()->Rotation().Y, 360.0f);
        return yaw < 0 ? yaw + 360 : yaw;
    }
    // Shift goes down before the key and comes up after it, so it is held for the whole stroke.
    // The key stays down across a frame boundary, which gives press and release separate frames.
    void Press(KeyCode key, bool shift = false) {
        if (shift) input->KeyDown(KeyCode::LeftShift);
        input->KeyDown(key).NextFrame().KeyUp(key);
        if (shift) input->KeyUp(KeyCode::LeftShift);
        input->NextFrame();
        RunInput();
    }
    // Returns the ids from the DiceLaunched messages since the last ClearSent. They are sorted so
    // that a comparison does not depend on the order of sending, and duplicates are kept, so a die
    // launched twice would show up as a mismatch.
    std::vector<int32_t> Launched() const {
        std::vector<int32_t> ids;
        for (const auto& message : room->SentWith(NotificationCode::DiceLaunched))
            if (const auto* id = message.Data.Get<int32_t>(ParameterCode::Element)) ids.push_back(*id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Presses at `from`, crosses the drag threshold and moves to `to` over `frames` frames,
    // one step a frame; the button stays down.
    void DragTo(const Vec2& from, const Vec2& to, int frames = 10) {
        // Hovering, pressing and moving get a frame each, so the press lands at `from` before any
        // motion starts.
        input->MoveMouse(from).NextFrame().MouseDown().NextFrame();
        // A first step of 12 pixels towards the target starts the drag. The two points must
        // differ, since a zero vector has no direction to normalize. From (100, 100) to (200, 100)
        // in 10 frames the cursor visits (112, 100), then (110, 100), (120, 100) and so on up to
        // (200, 100).
        input->MoveMouse(from + glm::normalize(to - from) * 12.0f).NextFrame();
        RunInput();
        for (int i = 1; i <= frames; ++i) {
            input->MoveMouse(from + (to - from) * (float(i) / float(frames)));
            RunFrames(1);
        }
    }
    // Runs the input only. Tests that need the fall to finish call RunFrames afterwards.
    void Release() {
        input->MouseUp();
        RunInput();
    }
    // The pose of the scene object, as opposed to the position held in the domain state. Some
    // tests compare the two.
    Vec3 PositionOf(SceneElement* element) const { return element->CachedTransform().LocalPosition(); }

    std::unique_ptr<test::ScriptedRoom> room;
    // Points at what AddPeer returned, so it must not be used once the room has been reset.
    const test::ScriptedRoom::Peer* peer = nullptr;
    std::shared_ptr<test::RecordingAudio> sounds = std::make_shared<test::RecordingAudio>();
    std::shared_ptr<test::RecordingLocalCursor> cursor = std::make_shared<test::RecordingLocalCursor>();
    // Built without dependencies: the tests use it for its hand transfer flag.
    std::shared_ptr<SceneController> scene = std::make_shared<SceneController>(SceneController::Dependencies{});
    std::shared_ptr<RotateElementSignal> rotate = std::make_shared<RotateElementSignal>();
    std::shared_ptr<AfkCameraActionSignal> afk = std::make_shared<AfkCameraActionSignal>();
    std::shared_ptr<DropElementsSignal> drop = std::make_shared<DropElementsSignal>();
    std::shared_ptr<ShowElementActionsSignal> showActions = std::make_shared<ShowElementActionsSignal>();
    std::shared_ptr<BagController> bags;
    std::unique_ptr<ElementController> controller;
};

TEST_F(ElementHandlingTest, ADragOfTheSelectionCarriesWhatLiesOnItAndThePeerSeesThrottledMoves) {
    auto* first = CardAt(1, {0, 0, 0});
    auto* second = CardAt(2, {12, 0, 0});
    auto* token = TokenAt(3, {2, 0.1f, 3});
    // The relation of token to card is set by hand, so the test does not depend on how the scene
    // detects what lies on what.
    gameScene->LayingOn[first] = {token};
    // The grip is on the opposite side of the card's centre from the token at (2, 3), so the press
    // meets the card and not the token.
    const Vec2 grip = ScreenOf({-2, 0, -3});
    Domain(first).Select();
    Domain(second).Select();
    // Dropped here so that the messages checked below come from the drag and not from placing or
    // selecting.
    room->ClearSent();

    // Taken before the press, in the order first, second, token. The loop further down relies on
    // that order when it maps index 1 to second and 2 to token.
    const Vec3 start[] = {PositionOf(first), PositionOf(second), PositionOf(token)};
    // The steps of DragTo are written out here because the checks must run right after the
    // threshold is crossed, before the long move.
    input->MoveMouse(grip).NextFrame().MouseDown().NextFrame();
    input->MoveMouse(grip + Vec2(12, 0)).NextFrame();
    RunInput();
    ASSERT_TRUE(controller->IsMoving());
    for (auto* element : {first, second, token}) EXPECT_TRUE(element->IsMoving()) << element->Id();
    EXPECT_TRUE(Domain(token).IsSelectedByCurrentUser()) << "what lies on a selected element joins the drag";
    ASSERT_FALSE(room->SentWith(NotificationCode::ElementsMoved).empty()) << "reported on the physics step after the take";

    // Moves over one second: every report at least UpdatesRate after the one before.
    std::vector<double> reports;
    // Starts from the messages already sent by the take, so the first time recorded belongs to the
    // move itself. Several messages within one frame would count as one report.
    size_t seen = room->SentWith(NotificationCode::ElementsMoved).size();
    // The cursor advances by (3, 2) pixels a frame and ends 192 pixels right of the grip and 120
    // along the other axis. It moves in every frame, so the gaps between reports come from the
    // throttle and not from a resting mouse.
    for (int i = 1; i <= 60; ++i) {
        input->MoveMouse(grip + Vec2(12 + i * 3.0f, i * 2.0f));
        RunFrames(1);
        const size_t now = room->SentWith(NotificationCode::ElementsMoved).size();
        if (now > seen) reports.push_back(Runtime::Instance().Time());
        seen = now;
    }
    // Sixty frames make one second. Four frames last 0.067 s, which is below the 0.07 s limit, so
    // reports can come every fifth frame at best, about 12 in all. Ten leaves some slack while
    // still showing that reports keep flowing.
    ASSERT_GE(reports.size(), 10u);
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i] - reports[i - 1], 0.07 - 1e-6) << i;
    const Vec3 moved = PositionOf(first) - start[0];
    // Guards the comparisons below, which three elements that never moved would also pass.
    EXPECT_GT(glm::length(Vec2(moved.x, moved.z)), 1.0f);
    for (int i = 1; i < 3; ++i) {
        SceneElement* element = i == 1 ? second : token;
        const Vec3 d = PositionOf(element) - start[i];
        EXPECT_NEAR(d.x, moved.x, 1e-3f) << "all three move together";
        EXPECT_NEAR(d.z, moved.z, 1e-3f);
    }

    // Clears the moves of the drag, so that what is counted after the release belongs to the fall.
    room->ClearSent();
    Release();
    for (auto* element : {first, second, token}) {
        EXPECT_FALSE(Domain(element).IsSelected()) << "the drag of a selection deselects it at release";
        EXPECT_FALSE(Domain(element).IsControlledBy(1));
    }
    // Ninety frames are one and a half seconds, enough for elements let go at drag height to come
    // to rest.
    RunFrames(90);  // the falls end and the master reports them
    auto drops = room->SentWith(NotificationCode::ElementsDropped);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_TRUE(drops[0].Reliable);
    // One message for the three falls, with each element's resting pose.
    const auto* ids = drops[0].Data.Get<std::vector<int32_t>>(ParameterCode::Element);
    const auto* positions = drops[0].Data.Get<std::vector<float>>(ParameterCode::Position);
    ASSERT_TRUE(ids && positions);
    ASSERT_EQ(ids->size(), 3u);
    // Three floats for each id, laid out x, y, z: the element at index 2 has its values at 6, 7
    // and 8. The checks below therefore read x at 3 * i and z at 3 * i + 2.
    ASSERT_EQ(positions->size(), 9u);
    for (size_t i = 0; i < ids->size(); ++i) {
        auto* element = gameScene->GetById((*ids)[i]);
        ASSERT_TRUE(element);
        const Vec3 rest = PositionOf(element);
        EXPECT_NEAR((*positions)[3 * i], rest.x, 1e-3f);
        EXPECT_NEAR((*positions)[3 * i + 2], rest.z, 1e-3f);
    }
    // Rounded to three decimals, though the scene wrote the raw pose into the state before.
    for (float value : *positions) EXPECT_EQ(value, std::round(value * 1000) / 1000) << value;
}

TEST_F(ElementHandlingTest, ANonMasterReportsNoFinishedFall) {
    // Overrides the master role given by SetUp; the gesture is otherwise an ordinary drag and
    // release.
    Model::Instance().CurrentPlayer()->SetIsMaster(false);
    auto* card = CardAt(1, {0, 0, 0});
    DragTo(ScreenOf({0, 0, 0}), ScreenOf({4, 0, 4}));
    Release();
    RunFrames(90);
    EXPECT_TRUE(room->SentWith(NotificationCode::ElementsDropped).empty());
    // Shows that the drag really ended, so the missing report is not due to a card still being
    // held.
    EXPECT_FALSE(card->IsMoving());
}

TEST_F(ElementHandlingTest, InHotSeatTheLoopBackMakesThisClientTheMasterThatEndsTheFalls) {
    // The scripted room goes first, because the model gets a different connection below.
    room.reset();
    // Cleared beforehand so that the ASSERT after Start proves the connection made this player the
    // master, and not the fixture.
    Model::Instance().CurrentPlayer()->SetIsMaster(false);
    auto connection = GameConnection::Make<SingleConnection>(&Model::Instance());
    Model::Instance().SetConnection(connection);
    connection->Start();
    ASSERT_TRUE(Model::Instance().CurrentPlayer()->IsMaster());
    auto* card = CardAt(1, {0, 0, 0});
    DragTo(ScreenOf({0, 0, 0}), ScreenOf({4, 0, 4}));
    Release();
    EXPECT_TRUE(Domain(card).SimulatePhysics()) << "falling";
    RunFrames(90);
    EXPECT_FALSE(Domain(card).SimulatePhysics()) << "the finished fall was dropped and its physics stopped";
    EXPECT_NEAR(Domain(card).State()->Position().X, PositionOf(card).x, 1e-3f);
}

TEST_F(ElementHandlingTest, AnUnselectedElementIsDraggedAloneAndALockedOneNotAtAll) {
    auto* dragged = CardAt(1, {0, 0, 0});
    auto* other = CardAt(2, {12, 0, 0});
    auto* locked = CardAt(3, {-12, 0, 0});
    // Selected before the drag of another card, so there is a selection for that drag to drop.
    Domain(other).Select();
    Domain(locked).State()->SetLocked(true);

    DragTo(ScreenOf({0, 0, 0}), ScreenOf({3, 0, 3}));
    EXPECT_TRUE(dragged->IsMoving());
    EXPECT_FALSE(other->IsMoving());
    EXPECT_FALSE(Domain(other).IsSelected()) << "the rest of the selection was dropped";
    EXPECT_TRUE(Domain(dragged).IsSelectedByCurrentUser());
    Release();
    EXPECT_FALSE(Domain(dragged).IsSelected()) << "a single released element is deselected";

    // The same kind of gesture on the locked card. The controller's own state is checked too,
    // since a drag that holds nothing would otherwise go unnoticed.
    DragTo(ScreenOf({-12, 0, 0}), ScreenOf({-8, 0, 3}));
    EXPECT_FALSE(locked->IsMoving());
    EXPECT_FALSE(controller->IsMoving());
    Release();
}

TEST_F(ElementHandlingTest, ControlTurnsTheSelectionAboutTheGrabbedElement) {
    auto* grabbed = CardAt(1, {0, 0, 0});
    auto* other = CardAt(2, {10, 0, 0});
    Domain(grabbed).Select();
    Domain(other).Select();
    // Placing and selecting may have made sounds; the exact comparison below wants those of the
    // turn alone.
    sounds->Heard.clear();
    // Control is down before the mouse button, so the drag starts as a turn instead of a move.
    input->KeyDown(KeyCode::LeftControl).NextFrame();
    DragTo(ScreenOf({0, 0, 0}), ScreenOf({-3, 0, 6}), 20);
    EXPECT_TRUE(grabbed->IsRotating());
    EXPECT_TRUE(other->IsRotating());
    // One sound for the whole group, although two elements turn.
    EXPECT_EQ(sounds->Heard, (std::vector<std::string>{"element Turn 1"}));
    // Both turned by the same angle; the other one swung about the grabbed one's centre.
    const float turn = grabbed->CachedTransform().LocalEulerAngles().y;
    // remainder maps the angle to between -180 and 180, so a yaw of 359.5 counts as half a degree
    // and not as a large turn. More than one degree is asked for in either direction.
    EXPECT_GT(std::fabs(std::remainder(turn, 360.0f)), 1.0f);
    // The cards start 10 apart, and swinging about the grabbed centre must keep that distance.
    EXPECT_NEAR(glm::length(PositionOf(other) - PositionOf(grabbed)), 10, 1e-2f);
    Release();
    input->KeyUp(KeyCode::LeftControl).NextFrame();
    RunFrames(1);
}

TEST_F(ElementHandlingTest, FocusLostDropsTheDraggedElementsWhereTheyAre) {
    auto* card = CardAt(1, {0, 0, 0});
    DragTo(ScreenOf({0, 0, 0}), ScreenOf({5, 0, 0}));
    ASSERT_TRUE(card->IsMoving());
    const Vec3 at = PositionOf(card);
    // Focus goes while the button is still down, so the drop comes from this signal and not from a
    // release. The Release at the end only brings the button back up.
    view->OnFocusChanged().Dispatch(false);
    EXPECT_FALSE(card->IsMoving());
    EXPECT_FALSE(Domain(card).IsControlledBy(1));
    EXPECT_NEAR(PositionOf(card).x, at.x, 1e-3f);
    EXPECT_TRUE(Domain(card).SimulatePhysics()) << "handed to physics";
    Release();
}

TEST_F(ElementHandlingTest, ADraggedElementDestroyedMidDragEndsTheDrag) {
    auto* doomed = CardAt(1, {0, 0, 0});
    auto* carried = CardAt(2, {10, 0, 0});
    Domain(doomed).Select();
    Domain(carried).Select();
    DragTo(ScreenOf({0, 0, 0}), ScreenOf({3, 0, 3}));
    ASSERT_TRUE(carried->IsMoving());
    // Destroys the grabbed element itself, not a carried one. `doomed` must not be touched after
    // this; the frames that follow give the controller the chance to notice.
    Scene::Current().DestroyImmediate(doomed->GetGameObject());
    RunFrames(2);
    EXPECT_FALSE(controller->IsMoving());
    EXPECT_FALSE(carried->IsMoving()) << "what it carried is released";
    EXPECT_FALSE(Domain(carried).IsControlledBy(1));
    Release();
}

TEST_F(ElementHandlingTest, TheElementRulesOfTheGestures) {
    // The cases share one fixture and run in sequence. Each Run does its own setup and checks, and
    // the loop below clears the table between them, which is why ids such as 1 can be used again.
    struct Case {
        const char* Name;
        std::function<void()> Run;
    };
    const Case cases[] = {
        {"Control with nothing that may turn takes nothing and plays nothing",
         [&] {
             Model::Instance().SetMode(ModelMode::Game);
             auto* card = CardAt(1, {0, 0, 0});
             Behave(card).AllowRotate = false;
             sounds->Heard.clear();
             input->KeyDown(KeyCode::RightControl).NextFrame();
             DragTo(ScreenOf({0, 0, 0}), ScreenOf({3, 0, 3}));
             EXPECT_FALSE(card->IsRotating());
             EXPECT_FALSE(card->IsMoving());
             EXPECT_FALSE(controller->IsMoving());
             EXPECT_TRUE(sounds->Heard.empty());
             Release();
             input->KeyUp(KeyCode::RightControl).NextFrame();
         }},
        {"no move is reported while a hand transfer runs",
         [&] {
             CardAt(1, {0, 0, 0});
             // Raised before the drag starts, so even the report that normally follows the take is
             // held back.
             scene->SetProcessHandTransfer(true);
             DragTo(ScreenOf({0, 0, 0}), ScreenOf({3, 0, 3}));
             EXPECT_TRUE(room->SentWith(NotificationCode::ElementsMoved).empty());
             scene->SetProcessHandTransfer(false);
             // Six frames are 0.1 s, longer than the 0.07 s between reports. The mouse rests
             // meanwhile, so the move seen next was held back during the transfer and not lost.
             RunFrames(6);
             EXPECT_FALSE(room->SentWith(NotificationCode::ElementsMoved).empty());
             Release();
         }},
        {"a deck turns only when every card may: its own permission is rewritten",
         [&] {
             Model::Instance().SetMode(ModelMode::Game);
             auto* deck = DeckAt(20, {0, 0, 0}, {11});
             Behave(deck).AllowRotate = true;
             // DeckAt returns the deck's scene element alone, so the card has to be looked up in
             // the model.
             auto card = Model::Instance().FindElement([](const auto& e) { return e->Id() == 11; });
             auto cardBehaviour = std::make_shared<BehaviourInfo>();
             cardBehaviour->AllowRotate = false;
             card->SetBehaviour(cardBehaviour);
             Domain(deck).Select();
             sounds->Heard.clear();
             Press(KeyCode::Q);
             // The deck was given permission above and loses it because its single card may not
             // turn. The key then ends in an error sound with the yaw still at 0.
             EXPECT_FALSE(Domain(deck).ConstBehaviour().AllowRotate);
             EXPECT_NEAR(Yaw(deck), 0, 1e-3f);
             EXPECT_EQ(sounds->Heard, (std::vector<std::string>{"system Error"}));
         }},
        {"R rolls the die under the gesture, else the selected dice",
         [&] {
             auto* a = DieAt(31, {0, 0, 0});
             auto* b = DieAt(32, {5, 0, 0});
             auto* c = DieAt(33, {10, 0, 0});
             Domain(a).Select();
             Domain(b).Select();
             // Makes die 33 the subject of the gesture while 31 and 32 stay selected, so the two
             // sources of dice can be told apart.
             gameScene->ActiveIsSelection = false;
             gameScene->ActiveElements = {c};
             Press(KeyCode::R);
             EXPECT_EQ(Launched(), (std::vector<int32_t>{33}));
             // Launched reads everything recorded since the last clear, so without this the second
             // check would find 33 again.
             room->ClearSent();
             gameScene->ActiveElements = {};
             Press(KeyCode::R);
             EXPECT_EQ(Launched(), (std::vector<int32_t>{31, 32}));
         }},
        {"R with no dice plays the error sound",
         [&] {
             // Relies on the loop having removed the dice of the previous case.
             sounds->Heard.clear();
             Press(KeyCode::R);
             EXPECT_EQ(sounds->Heard, (std::vector<std::string>{"system Error"}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Run();
        // Each case starts on an empty table in the setup mode.
        for (auto& object : objects) Scene::Current().DestroyImmediate(object.get());
        // The scene objects were destroyed just above, so the lists that still name them are
        // emptied before the next case places new ones under the same ids.
        objects.clear();
        gameScene->Registered.clear();
        gameScene->ActiveIsSelection = true;
        Model::Instance().ClearElements();
        Model::Instance().SetMode(ModelMode::Setup);
        // Comes after the model was cleared and the mode changed, so any messages those steps send
        // do not count for the next case.
        room->ClearSent();
        RunFrames(1);
    }
}

// The allowed yaws lie at whole steps from the camera's yaw, and a key goes to the next one in its
// direction. With the camera at 0 and steps of 90, a card at 37 goes to 0 on Q and to 90 on E,
// while one already at 90 goes on to 180. Hexagonal elements swap the two step sizes: 60 without
// Shift, 90 with it.
TEST_F(ElementHandlingTest, RotationKeysStepFromTheCamerasYaw) {
    struct Case {
        GameElementForm Form;
        float Camera;
        float Start;
        KeyCode Key;
        bool Shift;
        float Expected;
    } cases[] = {
        {GameElementForm::Unknown, 30, 30, KeyCode::Q, false, 300},  // -90 from the camera's yaw
        {GameElementForm::Unknown, 30, 30, KeyCode::Q, true, 330},   // Shift: -60
        {GameElementForm::Hexagonal, 30, 30, KeyCode::Q, false, 330},
        {GameElementForm::Hexagonal, 30, 30, KeyCode::Q, true, 300},
        {GameElementForm::Unknown, 0, 37, KeyCode::Q, false, 0},
        {GameElementForm::Unknown, 0, 37, KeyCode::E, false, 90},
        {GameElementForm::Unknown, 0, 90, KeyCode::E, false, 180},
        {GameElementForm::Unknown, 0, 37, KeyCode::PageDown, false, 90},
    };
    int32_t id = 1;
    for (const auto& c : cases) {
        auto manifest = FlatManifest(GameElementType::Cards);
        manifest->ElementForm = c.Form;
        // A new card for each case, 20 units from the last, so neither an earlier yaw nor an
        // overlap affects the result.
        auto* card = Place<Card>(manifest, id, {20.0f * id, 0, 0});
        card->SyncAngles(0, c.Start, 0);
        gameScene->CameraRotation = c.Camera;
        Domain(card).Select();
        Press(c.Key, c.Shift);
        EXPECT_NEAR(Yaw(card), c.Expected, 1e-3f) << id << " " << EnumName(c.Key);
        // Otherwise the next key press would turn this card as well.
        Domain(card).Deselect();
        ++id;
    }
}

// A card off the grid of 90 degrees first goes to the closest grid yaw: 37 is nearer to 0 and 50
// nearer to 90. A card already on the grid takes a whole step, so 0 becomes 90. The 45 sent with
// the signal shows up in the log line.
TEST_F(ElementHandlingTest, TheMenusRotationGoesToTheNearestStepFirst) {
    struct Case {
        float Start;
        float Expected;
    } cases[] = {{37, 0}, {50, 90}, {0, 90}};
    int32_t id = 1;
    for (const auto& c : cases) {
        auto* card = CardAt(id, {20.0f * id, 0, 0});
        card->SyncAngles(0, c.Start, 0);
        rotate->Dispatch(std::static_pointer_cast<SceneElement>(card->shared_from_this()), 45.0f);
        EXPECT_NEAR(Yaw(card), c.Expected, 1e-3f) << c.Start;
        EXPECT_TRUE(log->ContainsLocal(LogLevel::Debug, ">>>>>>>>>>>>> Rotate on angle: 45"));
        ++id;
    }
}

TEST_F(ElementHandlingTest, ATurnedCardCarriesTheTokenOnItAboutItsCentre) {
    auto* card = CardAt(1, {4, 0, 0});
    // Lies 2 units from the card's centre along +x. After the quarter turn that offset points
    // along -z, which takes the token from (6, 0.1, 0) to (4, 0.1, -2) with its height unchanged.
    auto* token = TokenAt(2, {6, 0.1f, 0});
    gameScene->LayingOn[card] = {token};
    Domain(card).Select();
    Press(KeyCode::E);
    EXPECT_NEAR(Yaw(card), 90, 1e-3f);
    // A quarter turn takes the card's +x side to -z.
    EXPECT_TRUE(Approximately(PositionOf(token), Vec3(4, 0.1f, -2))) << PositionOf(token).x << " " << PositionOf(token).z;
    EXPECT_NEAR(Yaw(token), 90, 1e-3f);
}

TEST_F(ElementHandlingTest, MoveDownNeedsExactlyOneElementThatIsNoStandee) {
    auto* a = CardAt(1, {0, 0, 0});
    auto* b = CardAt(2, {10, 0, 0});
    auto* standee = Place<VerticalToken>(FlatManifest(GameElementType::VerticalTokens, {1, 1, 2}), 3, {20, 0, 0});
    struct Case {
        std::vector<SceneElement*> Selected;
        bool Error;
    } cases[] = {{{a, b}, true}, {{standee}, true}, {{a}, false}};
    for (const auto& c : cases) {
        for (auto* element : c.Selected) Domain(element).Select();
        sounds->Heard.clear();
        Press(KeyCode::U);
        const bool error = std::find(sounds->Heard.begin(), sounds->Heard.end(), "system Error") != sounds->Heard.end();
        EXPECT_EQ(error, c.Error) << c.Selected.size();
        // A success must make the put sound and nothing else, whereas a refusal is only searched
        // for the error sound.
        if (!c.Error) { EXPECT_EQ(sounds->Heard, (std::vector<std::string>{"element Put 1"})); }
        for (auto* element : c.Selected) Domain(element).Deselect();
    }
}

TEST_F(ElementHandlingTest, ROverAPictureCounterShufflesItAndRollsNoDie) {
    auto* die = DieAt(31, {10, 0, 0});
    // A selected die is what R would otherwise roll, so the test would fail if the counter did not
    // take precedence.
    Domain(die).Select();
    auto counter = DomainElement<PictureCounter>(FlatManifest(GameElementType::PictureCounters), 40);
    // The test's counter has no pictures to draw: its object stays inactive, the hover still names it.
    auto* view = Build(counter, false);
    struct Hovered : IElementHover {
        SceneElement* Element = nullptr;
        ElementHoverSignal Set, Reset;
        ElementHoverSignal& ElementOnSetHover() override { return Set; }
        ElementHoverSignal& ElementOnResetHover() override { return Reset; }
        SceneElement* CurrentHovered() override { return Element; }
        void Start() override {}
        void Stop() override {}
    } hover;
    hover.Element = view;
    gameScene->HoverState = &hover;
    sounds->Heard.clear();
    Press(KeyCode::R);
    // Silence matters as much as the missing launch: a roll that found no dice would have played
    // the error sound.
    EXPECT_TRUE(Launched().empty());
    EXPECT_TRUE(sounds->Heard.empty()) << "no roll was tried";
    // The hover is a local of this test, so the scene must let go of it before the function
    // returns and TearDown runs.
    gameScene->HoverState = nullptr;
}

// The hover of the bag tests: the test names the hovered element and sends its signals.
class TestHover : public IElementHover {
public:
    ElementHoverSignal& ElementOnSetHover() override { return Set; }
    ElementHoverSignal& ElementOnResetHover() override { return Reset; }
    SceneElement* CurrentHovered() override { return Hovered; }
    void Start() override {}
    void Stop() override {}
    // The element is stored before the signal goes out, so a listener that asks CurrentHovered
    // during the dispatch already gets the new one. Leave clears it first for the same reason.
    void Enter(SceneElement* element) {
        Hovered = element;
        Set.Dispatch(std::static_pointer_cast<SceneElement>(element->shared_from_this()));
    }
    void Leave(SceneElement* element) {
        Hovered = nullptr;
        Reset.Dispatch(std::static_pointer_cast<SceneElement>(element->shared_from_this()));
    }
    ElementHoverSignal Set, Reset;
    SceneElement* Hovered = nullptr;
};

class RecordingMenuService : public IMenuService {
public:
    void GiveElementsFixed(IContainer*, int32_t) override {}
    void TakeToHand(SceneElement*) override {}
    bool DeckStackMod() override { return false; }
    // Keeps the id of each element whose actions were refreshed, with 0 standing for a null
    // element. The tests look at how many entries there are.
    void UpdateElementActions(Element* element) override { Updated.push_back(element ? element->Id() : 0); }
    std::vector<int32_t> Updated;
};

// Swaps in a bag controller that has the event manager, a menu and the hide signal, plus an
// element controller built on it. The hover is under the test's control, so entering and leaving a
// bag needs no mouse.
class BagHandlingTest : public ElementHandlingTest {
protected:
    void SetUp() override {
        ElementHandlingTest::SetUp();
        gameScene->HoverState = &hover;
        bags = std::make_shared<BagController>(BagController::Dependencies{
            view, gameScene, inputManager, &Model::Instance(), &EventManager::Instance(), sounds,
            [this] { return std::static_pointer_cast<IMenuService>(menu); }, hideActions});
        // Has to be rebuilt because the first controller was given the old bag controller. The
        // assignment destroys that first one before Init runs on the new one.
        controller = std::make_unique<ElementController>(ElementController::Dependencies{
            view, gameScene, scene, inputManager, &Model::Instance(), nullptr, bags, rotate, afk, drop, showActions});
        controller->Init();
        bags->Init();
    }
    // The bag controller is cleaned up and the pointer to this fixture's hover removed while the
    // scene and model still exist; the base then tears those down.
    void TearDown() override {
        bags->Cleanup();
        gameScene->HoverState = nullptr;
        ElementHandlingTest::TearDown();
    }
    // The reference cast throws if the element is not a bag, so a wrong argument ends the test at
    // once.
    static Bag& BagOf(SceneElement* element) { return dynamic_cast<Bag&>(Domain(element)); }
    // Drags from `from` onto the bag, rests there until its highlight is on, and lets go.
    void DropOnto(const Vec2& from, SceneElement* bag, bool release = true) {
        // Read before the drag; the bag must stay where it is while something is carried to it.
        const Vec2 onBag = ScreenOf(PositionOf(bag));
        DragTo(from, onBag, 10);
        // Forty frames, two thirds of a second, of hanging still over the bag. With release set to
        // false the button stays down, so a test can look at the highlight or change the bag
        // before letting go.
        RunFrames(40);
        if (release) Release();
    }

    TestHover hover;
    std::shared_ptr<RecordingMenuService> menu = std::make_shared<RecordingMenuService>();
    std::shared_ptr<HideElementActionsSignal> hideActions = std::make_shared<HideElementActionsSignal>();
};

// The count is held between 1 and the number of elements in the bag, or at 0 for an empty bag. The
// cases build on each other: 0 gives 1, which is no change, 5 is cut to 3, asking for 3 again
// changes nothing, 2 is taken as it is, and the empty bag brings it to 0. Reordering them would
// alter the Changed column.
TEST_F(BagHandlingTest, TheTakeCountStaysWithinTheBag) {
    auto* bag = BagAt(50, {0, 0, 0}, {51, 52, 53});
    auto* empty = BagAt(60, {20, 0, 0}, {});
    struct Case {
        SceneElement* Bag;
        int32_t Asked;
        int32_t Count;
        bool Changed;
    } cases[] = {{bag, 0, 1, false}, {bag, 5, 3, true}, {bag, 3, 3, false}, {bag, 2, 2, true}, {empty, 4, 0, true}};
    for (const auto& c : cases) {
        sounds->Heard.clear();
        menu->Updated.clear();
        bags->UpdateTakeCount(Domain(c.Bag), c.Asked);
        EXPECT_EQ(bags->TakeCount(), c.Count) << c.Asked;
        // A real change makes one sound and one menu update; asking for the count already set
        // makes neither.
        EXPECT_EQ(sounds->Heard.size(), c.Changed ? 1u : 0u) << c.Asked;
        EXPECT_EQ(menu->Updated.size(), c.Changed ? 1u : 0u) << c.Asked;
    }
    // The wheel over the hovered bag steps by one, and the cursor tells the count to take.
    bags->UpdateTakeCount(Domain(bag), 1);
    hover.Enter(bag);
    EXPECT_EQ(cursor->Count, "3");
    EXPECT_FALSE(gameScene->Scroll) << "the wheel sets the take count, not the zoom";
    inputManager->Dispatcher().OnMouseScrollDiscrete().Dispatch(1.0f);
    EXPECT_EQ(bags->TakeCount(), 2);
    EXPECT_EQ(cursor->Info, "Take 2");
    hover.Leave(bag);
    EXPECT_TRUE(gameScene->Scroll);
    EXPECT_EQ(cursor->Info, "");
}

TEST_F(BagHandlingTest, ATakeOfThreeFromABagOfTwoTakesBoth) {
    auto* big = BagAt(50, {20, 0, 0}, {51, 52, 53});
    auto* small = BagAt(60, {0, 0, 0}, {61, 62});
    // The count belongs to the controller and not to a bag, so the 3 set on the big bag still
    // applies when the small one is dragged. It is cut to the two tokens there, which empties the
    // bag while the button is still down.
    bags->UpdateTakeCount(Domain(big), 3);
    ASSERT_EQ(bags->TakeCount(), 3);
    DragTo(ScreenOf({0, 0, 0}), ScreenOf({5, 0, 5}));
    EXPECT_EQ(BagOf(small).Count(), 0);
    Release();
}

TEST_F(BagHandlingTest, ADeckDroppedIntoABagPutsItsCards) {
    auto* bag = BagAt(50, {15, 0, 0}, {});
    auto* deck = DeckAt(20, {0, 0, 0}, {11, 12, 13, 14, 15});
    Domain(deck).Select();
    DropOnto(ScreenOf({0, 0, 0}), bag);
    // Sorted because the test is about which cards went in, not their order. The deck's own id,
    // 20, must not be among them.
    std::vector<int32_t> inside = BagOf(bag).Elements();
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(inside, (std::vector<int32_t>{11, 12, 13, 14, 15}));
    EXPECT_FALSE(controller->IsMoving());
}

TEST_F(BagHandlingTest, NoHighlightForALockedTokenOrABagAnotherPlayerHolds) {
    struct Case {
        const char* Name;
        bool LockToken;
        bool BagSelectedByPeer;
        bool Lit;
    } cases[] = {{"plain", false, false, true}, {"locked token", true, false, false}, {"bag held", false, true, false}};
    int32_t id = 1;
    for (const auto& c : cases) {
        auto* bag = BagAt(100 + id, {15, 0, 0}, {});
        auto* token = TokenAt(id, {0, 0, 0});
        // Marked as the other player's before the drag starts, so the bag is unavailable from the
        // first moment of hovering.
        if (c.BagSelectedByPeer) Domain(bag).SetSelectedBy(8);
        Domain(token).Select();
        if (c.LockToken) {
            // Locked once the drag holds it: the bag's test sees it while dragging.
            DragTo(ScreenOf({0, 0, 0}), ScreenOf({3, 0, 3}));
            // DragTo leaves the button down, so the lock arrives while the token is already held.
            // Locking it earlier would have prevented the drag, and the bag would have had nothing
            // to judge.
            Domain(token).State()->SetLocked(true);
            DragTo(ScreenOf({3, 0, 3}), ScreenOf(PositionOf(bag)));
        } else {
            DropOnto(ScreenOf({0, 0, 0}), bag, false);
        }
        // Gives the locked case the rest over the bag that DropOnto already gave the others, so an
        // unlit bag is not merely one that had too little time.
        RunFrames(40);
        EXPECT_EQ(bag->Highlight()->IsHighlighted(), c.Lit) << c.Name;
        Release();
        Domain(token).State()->SetLocked(false);
        // The next case puts its bag and token at the same places, so these must be gone by then.
        Scene::Current().DestroyImmediate(bag->GetGameObject());
        Scene::Current().DestroyImmediate(token->GetGameObject());
        ++id;
    }
}

TEST_F(BagHandlingTest, APeersPopIsPlacedAtTheBagAndKeepsTheLocalSelection) {
    auto* bag = BagAt(50, {7, 0, 3}, {51});
    // The bag gets a yaw of 40 and stands away from the origin, where the token lies unturned.
    // Both parts of the pose must therefore be taken from the bag for the checks to hold.
    bag->SyncAngles(0, 40, 0);
    auto* token = TokenAt(51, {0, 0, 0});
    Domain(bag).Select();
    auto popped = Model::Instance().FindElement([](const auto& e) { return e->Id() == 51; });
    // The event names the peer as the one who took the element, which is what sets this apart from
    // a local take that could change the selection.
    EventManager::Instance().Queue(std::make_shared<Model::Events::ContainerPopEvent>(
        std::dynamic_pointer_cast<ContainerBase>(bag->DomainElement()), ModelExtensions::ElementList{popped},
        peer->User()));
    // Queueing only stores the event; its listeners run here, before the checks.
    EventManager::Instance().ProcessQueue();
    EXPECT_TRUE(Approximately(PositionOf(token), PositionOf(bag)));
    EXPECT_NEAR(token->CachedTransform().LocalEulerAngles().y, 40, 1e-3f);
    EXPECT_TRUE(Domain(bag).IsSelectedByCurrentUser());
}

TEST_F(BagHandlingTest, ADropTheBagRefusesAtItsEndStillLetsTheElementsFall) {
    // The bag was lit while the drag hung over it, then another player took it.
    auto* bag = BagAt(50, {15, 0, 0}, {});
    auto* card = TokenAt(1, {0, 0, 0});
    Domain(card).Select();
    DropOnto(ScreenOf({0, 0, 0}), bag, false);
    // Makes sure the bag had accepted the hover, so the refusal below comes from the change of
    // control and not from a drag that missed.
    ASSERT_TRUE(bag->Highlight()->IsHighlighted());
    // Falls between the highlight and the release, so the bag's answer at the drop differs from
    // the one it gave while hovering.
    Domain(bag).SetControlledBy(8);
    Release();
    EXPECT_EQ(BagOf(bag).Count(), 0);
    EXPECT_FALSE(card->IsMoving());
    EXPECT_FALSE(Domain(card).IsControlledBy(1));
    EXPECT_TRUE(Domain(card).SimulatePhysics()) << "it falls instead of hanging at drag height";
}

}  // namespace
}  // namespace cv
