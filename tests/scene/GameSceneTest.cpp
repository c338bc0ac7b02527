// The scene facade with its element registry and creation queue, built on the shared scene
// fixture: a factory that lays out element objects as the real one does, the model's
// elements, and the frames of the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ElementTestSupport.h"
#include "app/signals/ApplicationSignals.h"
#include "base/TypeNames.h"
#include "core/IAnalytics.h"
#include "core/RoutineRunner.h"
#include "core/input/ILocalCursor.h"
#include "scene/controllers/IElementSelection.h"
#include "support/RecordingLocalCursor.h"
#include "core/screen/FpsDetector.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "model/Config.h"
#include "model/containers/Bag.h"
#include "model/containers/Deck.h"
#include "model/containers/HiddenArea.h"
#include "model/elements/GameBoard.h"
#include "model/states/ContainerStateInfo.h"
#include "scene/GameElements.h"
#include "scene/GameScene.h"
#include "scene/elements/IElementFactory.h"
#include "scene/QualityProbe.h"
#include "scene/SceneUtil.h"
#include "scene/camera/SceneCamera.h"
#include "scene/controllers/ElementMove.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "scene/table/GameTableView.h"
#include "service/records/BehaviourInfo.h"
#include "support/HeardSounds.h"
#include "support/MemorySettings.h"

namespace cv::test {
namespace {

// Lays out the object of every element as the element factory does, remembering the order;
// the ids it is told to refuse get no object, and with `bodyless` the objects have no body.
class LayingFactory : public IElementFactory {
public:
    void Init() override {}
    std::shared_ptr<PlaceholderView> CreatePlaceholder(int32_t) override { return nullptr; }
    std::shared_ptr<PlaceholderView> UpdatePlaceholder(const std::shared_ptr<Element>&) override { return nullptr; }
    void RemovePlaceholder(int64_t) override {}
    // An object is built from the element's id alone and named "e" plus that id. Refused ids
    // return before anything is recorded, so Created and Objects stay parallel: entry i of one
    // belongs to entry i of the other.
    std::shared_ptr<GameObject> CreateElement(const std::shared_ptr<Element>& element) override {
        if (Refused.count(element->Id())) return nullptr;
        Created.push_back(element->Id());
        auto object = ElementObject<SceneElement>("e" + std::to_string(element->Id()));
        // The body is destroyed immediately, before the object is handed back, so the registry
        // receives an object that already has none.
        if (Bodyless) Scene::Current().DestroyImmediate(object->GetComponent<Rigidbody>().get());
        Objects.push_back(object);
        return object;
    }
    // Ids in the order the objects were asked for; the queue tests compare this list exactly, so
    // it shows both which elements were created and when.
    std::vector<int32_t> Created;
    std::set<int32_t> Refused;
    bool Bodyless = false;
    // Holds a reference to each object made, so they are not released while the factory exists.
    std::vector<std::shared_ptr<GameObject>> Objects;
};

// Records what the quality probe reports. The place names of timers and the quality reports are
// kept; the other arguments and errors are dropped.
class Reports : public IAnalytics {
public:
    void SendQualitySettings(int32_t quality, bool automatic) override { Sent.push_back({quality, automatic}); }
    void GetTimer(bool, const std::string& place, const std::string&) override { Timers.push_back(place); }
    void SendError(const std::string&, const std::string&) override {}
    // Level and the automatic flag: {0, true} is a level just measured, {0, false} a stored level
    // reported by a later load.
    std::vector<std::pair<int32_t, bool>> Sent;
    std::vector<std::string> Timers;
};

class GameSceneTest : public ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        // The phone is the default here, so a test that wants the whole queue in one batch must
        // switch it off before it loads.
        Config::Instance().SetIsMobile(true);
        model.SetMode(ModelMode::Game);
        scene.Domain = &model;
        scene.Meshes = meshFactory.get();
        scene.Resources = resources.get();
        scene.Factory = &factory;
        scene.Audio = sounds.Audio.get();
        scene.SettingsProvider = settings;
        scene.Analytics = &reports;
        scene.RoutineRunnerService = &runner;
        scene.SceneUtil = &util;
        scene.Cursor = &cursor;
        scene.SceneLoadedSignal = Counted<SceneLoadedSignal>();
        scene.LoadingDialogCloseSignal = Counted<LoadingDialogCloseSignal>();
        scene.OnLoadSignal = Counted<GameSceneLoadedSignal>();
        scene.RestartTutorialSignal = Counted<RestartTutorialSignal>();
        scene.LoadChatLogSignal = Counted<LoadChatLogSignal>();
        scene.ResetCameraSignal = Counted<ResetCameraSignal>();
        scene.InitGameScene();
        // Added once the scene is initialised. It notes the number of the frame in which the queue
        // completed: 0 means inside the load itself, before any Update(), and -1 that it has not
        // completed.
        scene.Registry().OnQueueComplete.AddListener([this] { completedAt = updates; });
    }
    void TearDown() override {
        // The scene is disposed while the model and the base fixture's services still stand.
        // Config and Model are singletons that outlive the test, so the mobile flag and the mode
        // are put back for the next one.
        scene.Dispose();
        Config::Instance().SetIsMobile(false);
        model.SetMode(ModelMode::Undefined);
        ElementFixture::TearDown();
    }

    // Makes a signal whose every dispatch appends its type name to loadSignals, so one list shows
    // the order across different signals. The listener captures the fixture, so the signal must
    // not fire after the fixture is gone.
    template <class S>
    std::shared_ptr<S> Counted() {
        auto signal = std::make_shared<S>();
        signal->AddListener([this] { loadSignals.push_back(ShortTypeName<S>()); });
        return signal;
    }
    // Puts an element of type T into the model without registering it in the scene; tests either
    // register it themselves or let LoadFromModel queue it. The default box is 6 wide, 9 deep and
    // 0.03 thick, and height becomes the Y of the position, by which boards are sorted.
    template <class T = Element>
    std::shared_ptr<T> Add(GameElementType type, int32_t id, float height = 0, Vector3 box = {6, 9, 0.03f}) {
        auto element = DomainElement<T>(FlatManifest(type, box), id);
        // A state the element already has is reused, so its other values survive; a plain one is
        // made only when there is none.
        auto state = element->State() ? element->State() : std::make_shared<ElementStateInfo>();
        state->SetPosition({0, height, 0});
        element->SetState(state);
        return element;
    }
    // Deck 2 holding card 1, whose behaviour the test sets; the local player is 7.
    template <class SetCard>
    std::shared_ptr<Deck> DeckOfOneCard(SetCard&& setCard) {
        // The card's behaviour is set and the deck's list filled before the caller registers the
        // deck. The card gets no scene object. The tests then read the deck's own Behaviour() to
        // see that it took over the card's refusal.
        model.UpdateCurrentPlayerId(7);
        auto card = Add(GameElementType::Cards, 1);
        auto behaviour = std::make_shared<BehaviourInfo>();
        setCard(*behaviour);
        card->SetBehaviour(behaviour);
        auto deck = DomainElement<Deck>(FlatManifest(GameElementType::Decks), 2);
        deck->DeckState()->SetElements({1});
        return deck;
    }
    void Update() {
        // Counted before the queue runs, so a completion inside this call sees the number of the
        // current frame, the first being 1.
        ++updates;
        scene.Registry().UpdateQueue(FrameTime);
    }
    size_t Errors(const std::string& prefix) const {
        size_t n = 0;
        // rfind from position 0 can match only at the start of the text, so this tests for a
        // prefix without searching the rest; each match adds 1.
        for (const auto& text : log->Texts(LogLevel::Error)) n += text.rfind(prefix, 0) == 0;
        return n;
    }

    Model& model = Model::Instance();
    LayingFactory factory;
    HeardSounds sounds;
    std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>();
    Reports reports;
    RecordingLocalCursor cursor;
    std::shared_ptr<GameObject> runnerObject = GameObject::Create("context");
    RoutineRunner runner{runnerObject};
    // The scene is declared below, so at this point only its address exists: the constructor of
    // SceneUtil may keep the pointer but must not use it.
    SceneUtil util{&model, &scene, nullptr, nullptr, nullptr};
    // Declared after the services it points to, so it is destroyed before them.
    GameScene scene;
    std::vector<std::string> loadSignals;
    int updates = 0;
    int completedAt = -1;
};

// The signals of one completed load in the order they are expected to fire; tests compare the
// whole list, so a change of order fails as well as a signal too many.
const std::vector<std::string> AllLoadSignals = {"SceneLoadedSignal",     "LoadingDialogCloseSignal",
                                                 "GameSceneLoadedSignal", "RestartTutorialSignal",
                                                 "LoadChatLogSignal",     "ResetCameraSignal"};

// Cuts each name after its last colon: "cv::SceneLoadedSignal" becomes "SceneLoadedSignal". For a
// name without a colon rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
std::vector<std::string> Unqualified(std::vector<std::string> names) {
    for (auto& name : names) name = name.substr(name.rfind(':') + 1);
    return names;
}

// The facade's own parts are there from its start: starting it starts the hover and the
// selection state the controllers read (a missing selection left selection mode and the box
// selection without their state).
TEST_F(GameSceneTest, StartingTheSceneStartsItsHoverAndSelection) {
    ASSERT_TRUE(scene.Hover());
    ASSERT_TRUE(scene.Selection());
    int activated = 0;
    // The listener has to be in place before Start(), since the activation it counts happens
    // inside that call.
    scene.Selection()->OnActivate().AddListener([&] { ++activated; });
    scene.Start();
    EXPECT_TRUE(scene.IsActive());
    EXPECT_EQ(1, activated);
    EXPECT_FALSE(scene.Selection()->LockSelection());
    scene.Stop();
    EXPECT_FALSE(scene.IsActive());
}

// Sorted, the queue is the boards by height and then the rest: 2 (height 0), 3 (1), 1 (2), 4, 5.
// Taking one a frame from the end gives 5, 4, 1, 3, 2.
TEST_F(GameSceneTest, OnThePhoneTheQueueCreatesOneElementAFrameFromItsEndBoardsLowestLast) {
    Add<GameBoard>(GameElementType::Boards, 1, 2);
    Add<GameBoard>(GameElementType::Boards, 2, 0);
    Add<GameBoard>(GameElementType::Boards, 3, 1);
    Add(GameElementType::Tokens, 4);
    Add(GameElementType::Tokens, 5);
    // The table, surface and sky are the table service's and the skybox command's.
    Add(GameElementType::Surfaces, 6);
    Add(GameElementType::GameTables, 7);
    Add(GameElementType::Skyboxes, 8);
    scene.LoadFromModel();
    EXPECT_EQ(LoadingStatus::SceneLoading, scene.LoadingStatus());
    // Five elements need five frames; the sixth shows that an empty queue does not complete again,
    // as completedAt stays 5 and each signal is listed once.
    for (int i = 0; i < 6; ++i) Update();
    EXPECT_EQ((std::vector<int32_t>{5, 4, 1, 3, 2}), factory.Created);
    EXPECT_EQ(5, completedAt);
    EXPECT_TRUE(scene.IsLoaded());
    EXPECT_EQ(LoadingStatus::Unknown, scene.LoadingStatus());
    EXPECT_EQ(AllLoadSignals, Unqualified(loadSignals));
    // Eight elements are in the model, and the three of the table, surface and sky types are not
    // registered.
    EXPECT_EQ(5u, scene.Registry().Count());
}

TEST_F(GameSceneTest, OffThePhoneOneBatchTakesTheWholeQueueInOrder) {
    // Set before the load. The same elements as on the phone are then created from the front of
    // the sorted queue, all within the first Update().
    Config::Instance().SetIsMobile(false);
    Add<GameBoard>(GameElementType::Boards, 1, 2);
    Add<GameBoard>(GameElementType::Boards, 2, 0);
    Add<GameBoard>(GameElementType::Boards, 3, 1);
    Add(GameElementType::Tokens, 4);
    Add(GameElementType::Tokens, 5);
    scene.LoadFromModel();
    Update();
    EXPECT_EQ((std::vector<int32_t>{2, 3, 1, 4, 5}), factory.Created);
    EXPECT_EQ(1, completedAt);
}

TEST_F(GameSceneTest, AModelWithNothingToCreateCompletesInsideTheLoad) {
    scene.LoadFromModel();
    EXPECT_TRUE(scene.IsLoaded());
    // No Update() has run, so the frame count is still 0 and the completion must have come from
    // LoadFromModel itself.
    EXPECT_EQ(0, completedAt);
    EXPECT_EQ(LoadingStatus::Unknown, scene.LoadingStatus());
    EXPECT_EQ(AllLoadSignals, Unqualified(loadSignals));
    // A second load after a clear announces it once more, and the first completion is gone.
    scene.Clear();
    EXPECT_FALSE(scene.IsLoaded());
    scene.LoadFromModel();
    // Two loads of six signals each. Had the first load's completion stayed registered, the second
    // would announce twice and make 18.
    EXPECT_EQ(12u, loadSignals.size());
}

TEST_F(GameSceneTest, EveryLoadPaintsTheCursorInTheCurrentPlayersColour) {
    model.UpdateCurrentPlayerId(7);
    // The last argument seats player 7, the current player, on the red seat; the cursor is
    // expected to take that seat's colour, whose red part is 199 of 255.
    model.AddSeat(1, SeatColor::Red, nullptr, nullptr, 0, 7);
    scene.LoadFromModel();
    ASSERT_EQ(1u, cursor.Painted.size());
    EXPECT_NEAR(199 / 255.0f, cursor.Painted[0].r, 1e-6);
}

TEST_F(GameSceneTest, ABoardWithoutAStateLiesAtHeightZero) {
    Add<GameBoard>(GameElementType::Boards, 1, 1);
    auto stateless = DomainElement<GameBoard>(FlatManifest(GameElementType::Boards), 2);
    // Takes away the state, and with it the position, so sorting by height has nothing to read for
    // this board and must count it as 0, between -1 and 1.
    stateless->SetState(nullptr);
    Add<GameBoard>(GameElementType::Boards, 3, -1);
    Config::Instance().SetIsMobile(false);
    scene.LoadFromModel();
    Update();
    // Lowest first: -1, the stateless board, then 1. The stateless one gets no object.
    EXPECT_EQ((std::vector<int32_t>{3, 2, 1}), factory.Created);
}

TEST_F(GameSceneTest, ADuplicateIdKeepsTheFirstObjectAndLogsOnce) {
    auto card = Add(GameElementType::Cards, 9);
    auto first = scene.Registry().Add(card);
    ASSERT_NE(nullptr, first);
    // The second Add returns null and does not replace the first object, which GetById still
    // finds.
    EXPECT_EQ(nullptr, scene.Registry().Add(card));
    EXPECT_EQ(first.get(), scene.Registry().GetById(9));
    EXPECT_EQ(1u, Errors("Can`t create view for domain element with id '9'"));
    // An element the factory cannot build is logged and skipped.
    factory.Refused.insert(10);
    EXPECT_EQ(nullptr, scene.Registry().Add(Add(GameElementType::Cards, 10)));
    EXPECT_EQ(1u, Errors("Can`t create view for domain element with id '10'"));
}

// Elements leave the registry in any order and it keeps the order of the others; one
// registered again comes last, and its id finds the new object.
TEST_F(GameSceneTest, TheRegistryKeepsItsOrderWhicheverElementsLeave) {
    std::vector<std::shared_ptr<SceneElement>> made;
    // Ids start at 1 and indices at 0, so the element with id n is made[n - 1] in the lines below.
    for (int32_t id = 1; id <= 8; ++id) made.push_back(scene.Registry().Add(Add(GameElementType::Cards, id)));
    auto ids = [&] {
        std::vector<int32_t> listed;
        for (SceneElement* element : scene.Registry().All()) listed.push_back(element->Id());
        return listed;
    };
    // Removes the first and the last element, two neighbours in the middle and then the new first
    // one: 1 to 8 shrinks to 2-8, 2-7, then 2, 3, 5, 6, 7, then 2, 3, 6, 7 and finally 3, 6, 7.
    for (int32_t gone : {1, 8, 4, 5, 2}) scene.Registry().Remove(made[static_cast<size_t>(gone - 1)]);
    EXPECT_EQ((std::vector<int32_t>{3, 6, 7}), ids());
    EXPECT_EQ(3u, scene.Registry().Count());
    EXPECT_EQ(nullptr, scene.Registry().GetById(4));
    // made[3] is the element with id 4, removed above. Its domain element is still held, so it can
    // be registered again and gets a new scene object.
    auto again = scene.Registry().Add(made[3]->DomainElement());
    ASSERT_NE(nullptr, again);
    EXPECT_EQ((std::vector<int32_t>{3, 6, 7, 4}), ids());
    EXPECT_EQ(again.get(), scene.Registry().GetById(4));
    // Id 6 leaves from between 3 and 7 after the list has both shrunk and grown, so the positions
    // the registry works with must still be right by then.
    scene.Registry().Remove(made[5]);
    EXPECT_EQ((std::vector<int32_t>{3, 7, 4}), ids());
}

// Freezing needs both Game mode and a behaviour that forbids selection; the cases change one
// condition at a time from the one that freezes.
TEST_F(GameSceneTest, ElementsThatForbidSelectionAreFrozenOnlyAtATable) {
    struct Case {
        ModelMode Mode;
        bool AllowSelect;
        RigidbodyConstraints Expected;
    };
    const Case cases[] = {{ModelMode::Game, false, RigidbodyConstraints::FreezeAll},
                          {ModelMode::Setup, false, RigidbodyConstraints::None},
                          {ModelMode::Game, true, RigidbodyConstraints::None}};
    int32_t id = 20;
    for (const auto& c : cases) {
        model.SetMode(c.Mode);
        // Each case takes a fresh id, because the registry refuses one it already holds. Mode and
        // behaviour are set before Add, and the constraints are read straight after it.
        auto card = Add(GameElementType::Cards, ++id);
        auto behaviour = std::make_shared<BehaviourInfo>();
        behaviour->AllowSelect = c.AllowSelect;
        card->SetBehaviour(behaviour);
        auto element = scene.Registry().Add(card);
        ASSERT_NE(nullptr, element);
        EXPECT_EQ(c.Expected, element->Body()->Constraints()) << id;
    }
    // Without a body there is nothing to freeze.
    model.SetMode(ModelMode::Game);
    factory.Bodyless = true;
    auto card = Add(GameElementType::Cards, 30);
    auto behaviour = std::make_shared<BehaviourInfo>();
    behaviour->AllowSelect = false;
    card->SetBehaviour(behaviour);
    EXPECT_NE(nullptr, scene.Registry().Add(card));
}

// With nothing selected the target is returned alone, and a null target gives an empty list. Once
// player 7 has selected a and b, the target is ignored even though it is passed. None of the three
// has a scene object.
TEST_F(GameSceneTest, TheActiveElementsAreTheSelectionOrTheTargetAlone) {
    model.UpdateCurrentPlayerId(7);
    auto a = Add(GameElementType::Cards, 1);
    auto b = Add(GameElementType::Cards, 2);
    auto target = Add(GameElementType::Cards, 3);
    EXPECT_EQ((IGameScene::ElementList{target}), scene.GetActiveElements(target));
    EXPECT_TRUE(scene.GetActiveElements(nullptr).empty());
    a->SetSelectedBy(7);
    b->SetSelectedBy(7);
    EXPECT_EQ((IGameScene::ElementList{a, b}), scene.GetActiveElements(target));
}

TEST_F(GameSceneTest, ADeckWithACardThatRefusesTheLockIsLeftAloneWithTheErrorSound) {
    auto deck = DeckOfOneCard([](BehaviourInfo& card) { card.AllowChangeLock = false; });
    auto element = scene.Registry().Add(deck);
    ASSERT_NE(nullptr, element);
    // Takes whatever sounded during registration, so the list compared at the end holds only what
    // ChangeLock played.
    sounds.Take();
    scene.ChangeLock(true, {element.get()});
    EXPECT_FALSE(deck->Behaviour()->AllowChangeLock);
    EXPECT_FALSE(deck->State()->Locked());
    EXPECT_EQ((std::vector<std::string>{"Error"}), sounds.Take());
}

// The refusal sits on the card, not on the deck: after registration the deck's own behaviour
// reports it, and the flip leaves the bottom face at 0.
TEST_F(GameSceneTest, ADeckWithACardThatRefusesTheFlipIsNotFlipped) {
    auto deck = DeckOfOneCard([](BehaviourInfo& card) { card.AllowFlip = false; });
    auto element = scene.Registry().Add(deck);
    ASSERT_NE(nullptr, element);
    scene.FlipActive(element.get());
    EXPECT_FALSE(deck->Behaviour()->AllowFlip);
    EXPECT_EQ(0, deck->State()->BottomFace());
}

TEST_F(GameSceneTest, LockingTheActiveElementsLeavesBoardsAndHiddenAreasAlone) {
    model.UpdateCurrentPlayerId(7);
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 7);
    auto card = Add(GameElementType::Cards, 1);
    auto board = Add<GameBoard>(GameElementType::Boards, 2);
    auto area = Add<HiddenArea>(GameElementType::HiddenAreas, 3);
    // Boards start locked, so this one is unlocked first; otherwise its state could not show
    // whether ChangeLockActive had touched it.
    board->SetLocked(false);
    for (const auto& element : std::vector<std::shared_ptr<Element>>{card, board, area}) {
        ASSERT_NE(nullptr, scene.Registry().Add(element));
        element->SetSelectedBy(7);
    }
    sounds.Take();
    scene.ChangeLockActive(true);
    EXPECT_TRUE(card->State()->Locked());
    EXPECT_FALSE(board->State()->Locked());
    EXPECT_FALSE(area->State()->Locked());
    // Three elements were active but only the card was locked, and the sound plays once.
    EXPECT_EQ((std::vector<std::string>{"item_lock"}), sounds.Take());
    // With everything active locked, the switch unlocks.
    card->SetSelectedBy(7);
    // Board and area leave the selection so that the card, which is locked, is the only active
    // element left for the switch.
    board->SetSelectedBy(std::nullopt);
    area->SetSelectedBy(std::nullopt);
    scene.SwitchLockActive();
    EXPECT_FALSE(card->State()->Locked());
}

// IsLocked answers false for a deck and a bag even though their state is locked, so callers must
// not take it for a plain read of the state's flag.
TEST_F(GameSceneTest, LockTestsAndTheGroundProbe) {
    Add(GameElementType::Cards, 3);
    auto deck = DomainElement<Deck>(FlatManifest(GameElementType::Decks), 1);
    deck->DeckState()->SetElements({3});
    auto bag = DomainElement<Bag>(FlatManifest(GameElementType::Bags), 2);
    for (const auto& container : std::vector<std::shared_ptr<Element>>{deck, bag}) {
        auto element = scene.Registry().Add(container);
        ASSERT_NE(nullptr, element);
        container->State()->SetLocked(true);
        EXPECT_FALSE(scene.IsLocked(element.get()));
    }
    // The probe far from the containers meets nothing and gives 0; at the origin it meets them and
    // gives the height of what lies there.
    EXPECT_EQ(0, scene.CheckGroundAtPoint(Vec3(100, 0, 100), Vec3(6, 1, 9)));
    EXPECT_NEAR(0.035f, scene.CheckGroundAtPoint(Vec3(0, 0, 0), Vec3(6, 1, 9)), 1e-3);
}

TEST_F(GameSceneTest, TheCameraLimitsEncloseTheContentAroundTheOrigin) {
    Config::Instance().SetIsMobile(false);
    // The limits are read from the concrete camera, so the scene's camera must be a SceneCamera.
    auto* camera = dynamic_cast<SceneCamera*>(scene.Camera());
    ASSERT_NE(nullptr, camera);
    auto left = Add(GameElementType::Cards, 1);
    auto right = Add(GameElementType::Cards, 2);
    // A table object of the default size, 120 by 80: a quarter of it reaches x 15 and z 10.
    auto table = GameObject::Create("table");
    table->AddComponent<GameTableView>();
    struct Case {
        float X, Z;  // the cards' centres; cards are 6 wide and 9 deep
        Rect Expected;
    };
    // In the first case the cards reach x 27 + 3 = 30 and z 5.5 + 4.5 = 10. In the second they
    // reach only 5 and 5, so the table's 15 and 10 decide. The last two values of these rectangles
    // are the far edges, not sizes: 30 is the right edge of a span of 60.
    const Case cases[] = {{27, 5.5f, Rect(-30, -10, 30, 10)}, {2, 0.5f, Rect(-15, -10, 15, 10)}};
    for (const auto& c : cases) {
        // The positions change in the model alone, so the scene is cleared and loaded again; one
        // Update() then finishes the queue, and the limits are read after that.
        left->State()->SetPosition({-c.X, 0, -c.Z});
        right->State()->SetPosition({c.X, 0, c.Z});
        scene.Clear();
        scene.LoadFromModel();
        Update();
        const Rect limits = camera->PositionLimits();
        EXPECT_NEAR(c.Expected.X, limits.X, 1e-3) << c.X;
        EXPECT_NEAR(c.Expected.Y, limits.Y, 1e-3) << c.X;
        EXPECT_NEAR(c.Expected.Width, limits.Width, 1e-3) << c.X;
        EXPECT_NEAR(c.Expected.Height, limits.Height, 1e-3) << c.X;
    }
}

// The levels change just above their bounds: 40 frames a second is still level 1 and 41 is already
// 2. A rate of 0 gives the lowest level.
TEST_F(GameSceneTest, TheQualityProbeRunsOncePerInstallation) {
    struct Case {
        float Fps;
        int32_t Level;
    };
    for (const Case& c : {Case{30, 0}, Case{40, 1}, Case{41, 2}, Case{0, 0}})
        EXPECT_EQ(c.Level, QualityProbe::LevelFor(c.Fps)) << c.Fps;

    // Measured at 20 frames a second, a second after the first load.
    RunFrames(100, 0.05f);
    // The hundred frames before this load last 5 seconds, so a steady rate of 1 / 0.05 = 20 frames
    // a second exists by the time the probe starts.
    scene.LoadFromModel();
    EXPECT_EQ((std::vector<std::string>{"Scene"}), reports.Timers);
    // 21 frames of 0.05 seconds make 1.05, just past the second the probe waits. Twenty frames a
    // second is below 30, so level 0 is stored, applied and reported as automatic.
    RunFrames(21, 0.05f);
    EXPECT_EQ("0", settings->Values["QualitySettings"]);
    EXPECT_EQ(0, QualitySettings::GetQualityLevel());
    EXPECT_EQ((std::vector<std::pair<int32_t, bool>>{{0, true}}), reports.Sent);
    // Later loads only report the stored level, even at a better rate.
    scene.Clear();
    RunFrames(100, 0.01f);
    scene.LoadFromModel();
    // Two seconds at 100 frames a second would be enough for a new measurement and would give
    // level 2; the stored 0 is reported instead, and no second timer starts.
    RunFrames(200, 0.01f);
    EXPECT_EQ((std::vector<std::pair<int32_t, bool>>{{0, true}, {0, false}}), reports.Sent);
    EXPECT_EQ(1u, reports.Timers.size());
    // The quality level is global, so the 0 applied above is replaced before other tests run.
    QualitySettings::SetQualityLevel(2);
}

// Cards are 6 wide, so a covers x -3 to 3 and b, centred at 4, covers 1 to 7: they overlap. The
// far card starts at 37. The board, centred at -4, reaches -1 and overlaps a as well, yet it is
// not collected in Game mode.
TEST_F(GameSceneTest, CollisionsGrowByWhatTouchesAndBoardsOnlyInSetup) {
    Config::Instance().SetIsMobile(false);
    model.UpdateCurrentPlayerId(7);
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 7);
    auto a = Add(GameElementType::Cards, 1);
    auto b = Add(GameElementType::Cards, 2);
    auto far = Add(GameElementType::Cards, 3);
    auto board = Add<GameBoard>(GameElementType::Boards, 4);
    b->State()->SetPosition({4, 0, 0});
    far->State()->SetPosition({40, 0, 0});
    board->State()->SetPosition({-4, 0, 0});
    scene.LoadFromModel();
    Update();
    auto* ea = scene.Registry().GetById(1);
    auto* eb = scene.Registry().GetById(2);
    auto* eboard = scene.Registry().GetById(4);
    ASSERT_TRUE(ea && eb && eboard);
    // The flag decides whether the elements passed in are left out of the result: false returns a
    // with what it touches, true only what it touches.
    EXPECT_EQ((std::vector<SceneElement*>{ea, eb}), util.CollectCollisions({ea}, false));
    EXPECT_EQ((std::vector<SceneElement*>{eb}), util.CollectCollisions({ea}, true));
    // A board is searched only in Setup and only while it is not locked (boards start locked).
    board->SetLocked(false);
    // The list starts with a, so a size of 2 means the board was added. The board touches a
    // throughout, which leaves the mode and the lock as the only things that decide.
    auto boardsFound = [&] {
        std::vector<SceneElement*> list{ea};
        util.CollectElementCollisions(ea, list, {eboard}, false, true);
        return list.size() == 2;
    };
    EXPECT_FALSE(boardsFound());
    model.SetMode(ModelMode::Setup);
    EXPECT_TRUE(boardsFound());
    board->SetLocked(true);
    EXPECT_FALSE(boardsFound());
}

TEST_F(GameSceneTest, PoppedElementsAreLaidOutInRowsFromTheLastId) {
    for (int32_t id = 1; id <= 5; ++id) ASSERT_NE(nullptr, scene.Registry().Add(Add(GameElementType::Cards, id)));
    // Ids are placed from the back of the list, so the first entry of the result is 5 and the last
    // is 1.
    auto placed = util.RepositionForDrag({1, 2, 3, 4, 5}, Vec3(0), 0, Vec3(0));
    ASSERT_EQ(5u, placed.size());
    // Cards 6 wide and 9 deep: three places in the first row, two in the second, each row
    // one unit beyond the deepest of the rows before it.
    struct Place {
        int32_t Id;
        float X, Z;
    };
    // Along a row the step is 6 + 1 = 7. The first row's centres lie one unit plus half a card
    // out, 1 + 4.5 = 5.5, and the next row a full card and a unit further, 5.5 + 9 + 1 = 15.5,
    // both towards negative z.
    const Place places[] = {{5, 0, -5.5f}, {4, 7, -5.5f}, {3, 14, -5.5f}, {2, 0, -15.5f}, {1, 7, -15.5f}};
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(places[i].Id, placed[i]->Id());
        const Vector3 p = placed[i]->DomainElement()->State()->Position();
        EXPECT_NEAR(places[i].X, p.X, 1e-3) << places[i].Id;
        EXPECT_NEAR(places[i].Z, p.Z, 1e-3) << places[i].Id;
    }
}

TEST_F(GameSceneTest, PoppingThreeOfTenLowersTheDeckAndLaysOneRow) {
    model.UpdateCurrentPlayerId(7);
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 7);
    std::vector<int32_t> ids;
    for (int32_t id = 1; id <= 10; ++id) {
        ASSERT_NE(nullptr, scene.Registry().Add(Add(GameElementType::Cards, id)));
        ids.push_back(id);
    }
    auto deck = DomainElement<Deck>(FlatManifest(GameElementType::Decks), 20);
    deck->DeckState()->SetElements(ids);
    auto element = scene.Registry().Add(deck);
    ASSERT_NE(nullptr, element);
    // Height and position are read before the pop, because the pop changes both.
    const float oldHeight = element->View()->Renderer()->WorldBounds().Size().y;
    const float before = element->GetTransform().LocalPosition().y;
    auto placed = util.PopFromContainer(*element, 3, Vec3(0), false);
    ASSERT_EQ(3u, placed.size());
    EXPECT_EQ(7, deck->Count());
    const float remaining = ElementMeshFactory::GetDeckBounding({6, 9, 0.03f}, 7, GameElementType::Cards).Z;
    // The position is the middle of the pile, so when the pile loses some height the middle sinks
    // by half of that and the underside stays where it was.
    EXPECT_NEAR(before + (remaining - oldHeight) * 0.5f, element->GetTransform().LocalPosition().y, 1e-4);
    const float xs[] = {0, 7, 14};
    for (size_t i = 0; i < placed.size(); ++i) {
        const Vector3 p = placed[i]->DomainElement()->State()->Position();
        EXPECT_NEAR(xs[i], p.X, 1e-3);
        EXPECT_NEAR(-5.5f, p.Z, 1e-3);
    }
}

TEST_F(GameSceneTest, ADeckWithoutItsTopCardIsMeasuredByItsOwnBox) {
    model.UpdateCurrentPlayerId(7);
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 7);
    ASSERT_NE(nullptr, scene.Registry().Add(Add(GameElementType::Cards, 1)));
    auto deck = DomainElement<Deck>(FlatManifest(GameElementType::Decks), 20);
    // The deck is registered while its list names an existing card. The list is swapped
    // afterwards, so only the pop has to cope with ids that have no element.
    deck->DeckState()->SetElements({1});
    auto element = scene.Registry().Add(deck);
    ASSERT_NE(nullptr, element);
    deck->DeckState()->SetElements({1, 2, 3});  // the top card, 3, has left the model
    const float oldHeight = element->View()->Renderer()->WorldBounds().Size().y;
    const float before = element->GetTransform().LocalPosition().y;
    util.PopFromContainer(*element, 1, Vec3(0), false);
    // Popping id 3 leaves two entries, whose top, 2, is not in the model either. The height is
    // therefore worked out for a count of 2 with the Decks type, where the test above, whose cards
    // exist, uses Cards.
    const float remaining = ElementMeshFactory::GetDeckBounding({6, 9, 0.03f}, 2, GameElementType::Decks).Z;
    EXPECT_NEAR(before + (remaining - oldHeight) * 0.5f, element->GetTransform().LocalPosition().y, 1e-4);
}

TEST_F(GameSceneTest, APoppedIdWithoutASceneObjectIsSkippedWithAWarning) {
    ASSERT_NE(nullptr, scene.Registry().Add(Add(GameElementType::Cards, 1)));
    // The id without an object leaves no gap in the result: it holds card 1 alone.
    auto placed = util.RepositionForDrag({1, 99}, Vec3(0), 0, Vec3(0));
    ASSERT_EQ(1u, placed.size());
    EXPECT_EQ(1, placed[0]->Id());
    const auto warnings = log->Texts(LogLevel::Warn);
    EXPECT_EQ(1, std::count_if(warnings.begin(), warnings.end(),
                               [](const std::string& t) { return t.find("Popped element 99") == 0; }));
}

TEST_F(GameSceneTest, CardsOfOneSizeCombineVerticalTokensNever) {
    // The widths differ by 0.1, and the cards still count as one size.
    auto a = Add(GameElementType::Cards, 1, 0, {6, 0.1f, 9});
    auto b = Add(GameElementType::Cards, 2, 0, {6.1f, 0.1f, 9});
    b->Manifest()->ElementId = 8;
    auto ea = scene.Registry().Add(a);
    auto eb = scene.Registry().Add(b);
    EXPECT_TRUE(scene.Registry().CanBeCombined(ea.get(), eb.get()));
    // An element cannot be combined with itself, although its size matches.
    EXPECT_FALSE(scene.Registry().CanBeCombined(ea.get(), ea.get()));
    EXPECT_TRUE(scene.Registry().CanGroupBeCombined({ea.get()}, eb.get()));
    // The group check also looks at the lock: the same pair is accepted just before and refused
    // once the member is locked.
    a->State()->SetLocked(true);
    EXPECT_FALSE(scene.Registry().CanGroupBeCombined({ea.get()}, eb.get()));
    auto vertical = [&](int32_t id) {
        // The token type is set on the manifest before registration. Both tokens have the same
        // box, so size cannot be what keeps them apart.
        auto token = Add(GameElementType::Tokens, id);
        token->Manifest()->TokenType = TokenType::Vertical;
        return scene.Registry().Add(token);
    };
    auto v1 = vertical(3), v2 = vertical(4);
    EXPECT_FALSE(scene.Registry().CanBeCombined(v1.get(), v2.get()));
}

TEST(SceneUtilTest, SeatColoursAndImageQueries) {
    const Vec4 orange = SceneUtil::StaticGetColorById(0);
    EXPECT_EQ(Vec4(1, 129 / 255.0f, 5 / 255.0f, 1), orange);
    EXPECT_EQ(Vec4(45 / 255.0f, 121 / 255.0f, 211 / 255.0f, 1), SceneUtil::StaticGetColorById(1));
    EXPECT_EQ(Vec4(32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1), SceneUtil::StaticGetColorById(8));
    // 9 is one past the last colour checked above and -1 one before the first; both give an opaque
    // middle grey instead of reading outside the colours.
    for (int32_t outside : {9, -1}) EXPECT_EQ(Vec4(0.5f, 0.5f, 0.5f, 1), SceneUtil::StaticGetColorById(outside));

    struct Case {
        std::string Url;
        bool Crop;
        std::string Expected;
    };
    // A file address stays as it is unless it is cropped, when it gets the same query as a web
    // address. The query starts with "?" or, if the address already has one, continues with "&".
    // The ratio is written as the size given, 64:32, and not reduced.
    const Case cases[] = {
        {"http://h/a.png", false, "http://h/a.png?width=64&height=32&auto_optimize=low"},
        {"http://h/a.png", true, "http://h/a.png?width=64&height=32&aspect_ratio=64:32&auto_optimize=low"},
        {"file:///tmp/a.png", false, "file:///tmp/a.png"},
        {"file:///tmp/a.png", true, "file:///tmp/a.png?width=64&height=32&aspect_ratio=64:32&auto_optimize=low"},
        {"http://h/a.png?v=2", false, "http://h/a.png?v=2&width=64&height=32&auto_optimize=low"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Expected, SceneUtil::TextureUrl(c.Url, 64, 32, c.Crop)) << c.Url;
}

TEST(ElementMoveTest, ListsAnElementOnceAndSignalsOnlyChanges) {
    ElementMove move(nullptr);
    int added = 0, removed = 0;
    move.ElementOnAdded.AddListener([&](const auto&) { ++added; });
    move.ElementOnRemoved.AddListener([&](const auto&) { ++removed; });
    auto object = ElementObject<SceneElement>();
    auto element = object->GetComponent<SceneElement>();
    // Stopping an element that was never started must not signal a removal. With the repeated
    // start and stop below, five calls lead to exactly one signal of each kind.
    move.StopMove(element);
    move.StartMove(element);
    move.StartMove(element);
    EXPECT_EQ(1u, move.Count());
    move.StopMove(element);
    move.StopMove(element);
    EXPECT_EQ(1, added);
    EXPECT_EQ(1, removed);
    EXPECT_EQ(0u, move.Count());
    // There is no fixture here to clean up, so the object is removed from the current scene by
    // hand.
    Scene::Current().DestroyImmediate(object.get());
}

}  // namespace
}  // namespace cv::test
