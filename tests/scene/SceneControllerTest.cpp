// The scene controller on the shared scene fixture: elements added and removed at run time,
// the scene objects hooked into the view, camera drags, hot keys and hand transfers.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ElementTestSupport.h"
#include "TableKeys.h"
#include "TableView.h"
#include "app/HelpRequests.h"
#include "app/WindowSignals.h"
#include "app/ContextMenuData.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "core/input/IInputManager.h"
#include "core/input/InputDispatcher.h"
#include "core/input/InputReciever.h"
#include "core/resources/TaskQueue.h"
#include "engine/scene/Handle.h"
#include "model/Config.h"
#include "model/ModelInfo.h"
#include "model/containers/Deck.h"
#include "model/elements/Card.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "scene/GameElements.h"
#include "scene/GameScene.h"
#include "scene/SceneSignals.h"
#include "scene/SceneUtil.h"
#include "scene/camera/SceneCamera.h"
#include "scene/controllers/SceneController.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "scene/cursors/NetworkCursors.h"
#include "scene/elements/IElementFactory.h"
#include "scene/elements/PlaceholderView.h"
#include "scene/elements/SceneSurface.h"
#include "scene/view/ISceneView.h"
#include "support/RecordingLocalCursor.h"
#include "support/RecordingResources.h"

namespace cv::test {
namespace {

class MadeFactory : public IElementFactory {
public:
    void Init() override {}
    std::shared_ptr<PlaceholderView> CreatePlaceholder(int32_t) override { return nullptr; }
    // Logs the id and returns null, so the controller has to carry on without a placeholder object
    // in hand.
    std::shared_ptr<PlaceholderView> UpdatePlaceholder(const std::shared_ptr<Element>& element) override {
        Placeholders.push_back(element->Id());
        return nullptr;
    }
    void RemovePlaceholder(int64_t id) override { Removed.push_back(id); }
    std::shared_ptr<GameObject> CreateElement(const std::shared_ptr<Element>& element) override {
        auto object = ElementObject<SceneElement>("e" + std::to_string(element->Id()));
        // The list shares ownership, so a made object outlives any reference the scene drops; an
        // empty list also proves that nothing was made.
        Objects.push_back(object);
        return object;
    }
    std::vector<int32_t> Placeholders;
    std::vector<int64_t> Removed;
    std::vector<std::shared_ptr<GameObject>> Objects;
};

using FakeView = TableView;

using Keys = TableKeys;

class SceneControllerTest : public ElementFixture {
protected:
    // Builds from the inside out: base fixture, model mode, scene, view, then the controller that
    // is given all of them.
    void SetUp() override {
        ElementFixture::SetUp();
        // The model is a process-wide singleton, so this mode would carry over into later tests if
        // TearDown did not set Undefined again.
        model.SetMode(ModelMode::Game);
        scene->Domain = &model;
        scene->Meshes = meshFactory.get();
        scene->Resources = resources.get();
        scene->Factory = &factory;
        // Called once the scene's four pointers are set, so whatever it builds can already reach
        // the model, meshes, resources and factory.
        scene->InitGameScene();
        viewObject = GameObject::Create("view");
        view = viewObject->AddComponent<FakeView>();
        // A plain pointer: the view member owns the object and has to outlive any use of keys.
        keys.Own = view.get();
        SceneController::Dependencies d;
        // The controller loads through this recording queue, not through the resources given to
        // the scene above, so its requests wait in the list until a test calls AnswerAll.
        d.Resources = loads;
        d.SceneView = view;
        d.GameScene = scene;
        // Scene and controller share one registry, which is why tests can look up what the
        // controller created through scene->Registry().
        d.Elements = &scene->Registry();
        d.DomainModel = &model;
        d.Events = &EventManager::Instance();
        d.Factory = &factory;
        d.Input = &keys;
        d.LoadElementError = loadError;
        d.DomainElementAdded = added;
        d.DomainElementRemoved = removed;
        d.UpdateSkybox = skybox;
        d.ConfigureTable = configure;
        d.TriggerHandVisibility = hand;
        d.Abort = abort;
        d.ShowHelpDialog = help;
        d.ZoomCameraToCursor = zoom;
        d.UnzoomCameraToDefault = unzoom;
        d.TransferElementToTable = transferred;
        d.ShowContextMenu = menus;
        // The dependencies are moved in, so d must not be read after this; the fixture's own
        // shared pointers still reach the same view, signals and load queue.
        controller = std::make_shared<SceneController>(std::move(d));
        controller->Init();
    }
    // Undoes SetUp in reverse. The controller was given plain pointers to the registry, the
    // factory and the keys, so it is cleaned up and released before the scene is disposed.
    void TearDown() override {
        controller->Cleanup();
        controller.reset();
        scene->Dispose();
        model.SetMode(ModelMode::Undefined);
        ElementFixture::TearDown();
    }
    // Loads the model's elements and runs the registry's queue for one frame, after which the
    // scene must call itself loaded. SetUp leaves this to the tests, so one of them can check the
    // state before loading and another can change the mode first. A failed ASSERT here leaves only
    // this helper, not the test that called it.
    void LoadScene() {
        scene->LoadFromModel();
        scene->Registry().UpdateQueue(FrameTime);
        ASSERT_TRUE(scene->IsLoaded());
    }
    std::shared_ptr<Element> Card(int32_t id, std::string uri = "http://h/cards.png") {
        auto manifest = FlatManifest(GameElementType::Cards);
        // Card 1 gets manifest 101 and card 2 gets 102, so two cards in one test do not share a
        // manifest id.
        manifest->ElementId = 100 + id;
        (*manifest->Atlases)[0].Resource->Uri = std::move(uri);
        (*manifest->Atlases)[0].Resource->Type = ResourceType::Separated;
        (*manifest->Atlases)[0].Resource->Content = ContentType::Texture;
        // Keeps just the atlas changed above, so a card has one picture to load; the first test
        // counts on exactly one request.
        manifest->Atlases->resize(1);
        return DomainElement<cv::Card>(manifest, id);
    }
    // The listener accepts any argument list, so one template fits signals of different shapes; it
    // counts dispatches and ignores their data. It holds n by reference, so n must live as long as
    // the signal can be sent.
    template <class S>
    static std::shared_ptr<S> Counting(int& n) {
        auto s = std::make_shared<S>();
        s->AddListener([&n](const auto&...) { ++n; });
        return s;
    }
    // Plays one view update with the given keys going down and up. Both sets are emptied
    // afterwards, so a press lasts one frame; Held is not touched, and a test that sets it must
    // also reset it.
    void Frame(std::set<KeyCode> down, std::set<KeyCode> up = {}) {
        keys.Down = std::move(down);
        keys.Up = std::move(up);
        view->Update.Dispatch(FrameTime);
        keys.Down.clear();
        keys.Up.clear();
    }

    Model& model = Model::Instance();
    MadeFactory factory;
    std::shared_ptr<GameScene> scene = std::make_shared<GameScene>();
    std::shared_ptr<GameObject> viewObject;
    std::shared_ptr<FakeView> view;
    Keys keys;
    std::shared_ptr<RecordingResources> loads = std::make_shared<RecordingResources>();
    // Declared ahead of the signals: members are built in this order and destroyed in reverse, so
    // the counters exist before Counting refers to them and outlast the fixture's signals.
    int addedCount = 0, removedCount = 0, skyboxCount = 0, configureCount = 0, handCount = 0, abortCount = 0,
        helpCount = 0, zoomCount = 0, unzoomCount = 0, transferCount = 0;
    // Has no counter because a test sends this one itself and reads the controller's answer from
    // the factory's Removed list.
    std::shared_ptr<LoadElementErrorSignal> loadError = std::make_shared<LoadElementErrorSignal>();
    std::shared_ptr<DomainElementAddedSignal> added = Counting<DomainElementAddedSignal>(addedCount);
    std::shared_ptr<DomainElementRemovedSignal> removed = Counting<DomainElementRemovedSignal>(removedCount);
    std::shared_ptr<UpdateSkyboxSignal> skybox = Counting<UpdateSkyboxSignal>(skyboxCount);
    std::shared_ptr<ConfigureTableSignal> configure = Counting<ConfigureTableSignal>(configureCount);
    std::shared_ptr<TriggerHandVisibilitySignal> hand = Counting<TriggerHandVisibilitySignal>(handCount);
    std::shared_ptr<AbortSignal> abort = Counting<AbortSignal>(abortCount);
    std::shared_ptr<ShowHelpDialogSignal> help = Counting<ShowHelpDialogSignal>(helpCount);
    std::shared_ptr<ZoomCameraToCursorSignal> zoom = Counting<ZoomCameraToCursorSignal>(zoomCount);
    std::shared_ptr<UnzoomCameraToDefaultSignal> unzoom = Counting<UnzoomCameraToDefaultSignal>(unzoomCount);
    std::shared_ptr<TransferElementToTableSignal> transferred = Counting<TransferElementToTableSignal>(transferCount);
    // Has no counter either: the menu test adds a listener that keeps the data sent.
    std::shared_ptr<ShowContextMenuSignal> menus = std::make_shared<ShowContextMenuSignal>();
    std::shared_ptr<SceneController> controller;
};

TEST_F(SceneControllerTest, AnElementAddedAtRunTimeShowsAPlaceholderThenItsObjectWhichFalls) {
    LoadScene();
    auto card = Card(1);
    // The card is already in the model, but the controller hears of it only when the queue is run.
    EventManager::Instance().ProcessQueue();
    EXPECT_EQ(std::vector<int32_t>{1}, factory.Placeholders);
    ASSERT_EQ(1u, loads->Requests.size());
    EXPECT_EQ(nullptr, scene->Registry().GetById(1)) << "not before its resources are in";
    // The object is made while the answer is being handled, so the registry finds it without
    // another frame or queue run.
    loads->AnswerAll();
    auto* element = scene->Registry().GetById(1);
    ASSERT_NE(nullptr, element);
    EXPECT_EQ(1, addedCount);
    EXPECT_TRUE(view->Placed.count(element->GetGameObject()));
    // The receiver has to point at this very view, whose press and drag signals the controller
    // listens to.
    EXPECT_EQ(view.get(), dynamic_cast<FakeView*>(element->InputReciever()->InputDispatcher().get()));
    EXPECT_TRUE(card->SimulatePhysics()) << "it falls onto the table";

    model.RemoveElementInternal(card);
    EventManager::Instance().ProcessQueue();
    EXPECT_EQ(1, removedCount);
    EXPECT_EQ(nullptr, scene->Registry().GetById(1));
}

// No ProcessQueue runs between the removal and AnswerAll, so the controller must notice that the
// element is gone when the load finishes, without waiting for a delivered removal event.
TEST_F(SceneControllerTest, AnElementRemovedWhileItsResourcesLoadIsNotCreated) {
    LoadScene();
    auto card = Card(1);
    EventManager::Instance().ProcessQueue();
    model.RemoveElementInternal(card);
    loads->AnswerAll();
    EXPECT_EQ(nullptr, scene->Registry().GetById(1));
    EXPECT_TRUE(factory.Objects.empty());
    EXPECT_EQ(0, addedCount);
}

// LoadScene is left out on purpose: the added event arrives before the scene is loaded and leads
// to neither a placeholder nor a load request.
TEST_F(SceneControllerTest, NothingHappensWhileTheSceneLoads) {
    Card(1);
    EventManager::Instance().ProcessQueue();
    EXPECT_TRUE(factory.Placeholders.empty());
    EXPECT_TRUE(loads->Requests.empty());
}

TEST_F(SceneControllerTest, TableSkyboxAndSurfaceElementsGiveOnlyTheirSignals) {
    LoadScene();
    for (auto [type, id] : std::vector<std::pair<GameElementType, int32_t>>{
             {GameElementType::Skyboxes, 1}, {GameElementType::GameTables, 2}, {GameElementType::Surfaces, 3}}) {
        auto manifest = FlatManifest(type);
        manifest->Atlases.reset();
        // Calls the controller directly and never runs the event queue, so each element is handled
        // once and the counts below are exact.
        controller->AddElementRuntime(DomainElement<Element>(manifest, id));
    }
    EXPECT_EQ(1, skyboxCount);
    // The table and the surface each ask for a new table configuration and the skybox does not,
    // which makes 2 out of three elements.
    EXPECT_EQ(2, configureCount);
    EXPECT_EQ(0u, scene->Registry().Count());
}

TEST_F(SceneControllerTest, ADeckAddedAtRunTimeIsShownAtOnceAndHidesItsCards) {
    LoadScene();
    auto card = Card(1);
    EventManager::Instance().ProcessQueue();
    loads->AnswerAll();
    auto* cardElement = scene->Registry().GetById(1);
    ASSERT_NE(nullptr, cardElement);
    // The card must be visible first, so that its being inactive at the end can be put down to the
    // deck.
    ASSERT_TRUE(cardElement->GetGameObject()->ActiveSelf());
    auto deck = DomainElement<Deck>(FlatManifest(GameElementType::Decks), 2);
    // The link is set from both ends, deck 2 listing card 1 and the card naming deck 2, before the
    // queue runs, so the controller meets a deck that already has its card.
    deck->DeckState()->SetElements({1});
    card->State()->SetDeckId(2);
    EventManager::Instance().ProcessQueue();
    EXPECT_NE(nullptr, scene->Registry().GetById(2)) << "no resources loaded for a deck";
    EXPECT_FALSE(cardElement->GetGameObject()->ActiveSelf());
}

// The scene's activation makes the players' pointers and then starts sending this client's.
TEST_F(SceneControllerTest, ActivationStartsSendingTheLocalPointer) {
    EXPECT_FALSE(scene->RemoteCursors().IsActive());
    // Start alone is enough here; the scene has not been loaded.
    scene->Start();
    EXPECT_TRUE(scene->RemoteCursors().IsActive());
}

TEST_F(SceneControllerTest, HotKeys) {
    LoadScene();
    scene->Start();
    Frame({KeyCode::H});
    EXPECT_EQ(0, handCount) << "no setup allowing a hand";
    auto setup = std::make_shared<Model::SetupInfo>();
    setup->AllowHand = true;
    model.SetSetup(setup);
    Frame({KeyCode::H});
    EXPECT_EQ(1, handCount);
    Frame({KeyCode::Escape});
    EXPECT_EQ(1, abortCount);
    Frame({KeyCode::F1});
    EXPECT_EQ(1, helpCount);
    // Z acts while held: going down zooms to the cursor, and coming up in a later frame returns to
    // the default, so each signal is sent once.
    Frame({KeyCode::Z});
    Frame({}, {KeyCode::Z});
    EXPECT_EQ(1, zoomCount);
    EXPECT_EQ(1, unzoomCount);
}

// Focus loss sends the transfer signal once and clears the flag, so the focus gain that follows
// finds nothing to end and the count stays at 1.
TEST_F(SceneControllerTest, LosingFocusInAHandTransferShowsTheElementsAndEndsIt) {
    controller->SetProcessHandTransfer(true);
    view->Focus.Dispatch(false);
    EXPECT_FALSE(controller->ProcessHandTransfer());
    EXPECT_EQ(1, transferCount);
    view->Focus.Dispatch(true);
    EXPECT_EQ(1, transferCount) << "no transfer under way";
}

// The id in the error reaches RemovePlaceholder unchanged, sign included; comparing the whole list
// also shows that it is called just once.
TEST_F(SceneControllerTest, AFailedLoadRemovesThePlaceholder) {
    loadError->Dispatch(-5);
    EXPECT_EQ(std::vector<int64_t>{-5}, factory.Removed);
}

// Sends drag start and end straight through the view and reads the camera in between. The cases
// spell out the rule: Shift keeps the camera still on either target; without it the bare table
// moves the camera with both buttons, while an element needs the right button or two fingers, as
// its left button is not a camera drag.
TEST_F(SceneControllerTest, ADragMovesTheCameraByTargetButtonAndShift) {
    LoadScene();
    scene->Start();
    Card(1);
    EventManager::Instance().ProcessQueue();
    loads->AnswerAll();
    auto* element = scene->Registry().GetById(1);
    ASSERT_NE(nullptr, element);
    // Dispatch takes a shared pointer, so the owner is recovered from the element's receiver and
    // cast down to the concrete type.
    auto elementReceiver = std::static_pointer_cast<InputReciever>(element->InputReciever()->shared_from_this());
    elementReceiver->SetRecieverType(InputRecieverType::SceneObject);
    auto surfaceObject = GameObject::Create("surface");
    auto surface = surfaceObject->AddComponent<SceneSurface>();
    surface->Init();
    auto surfaceReceiver = surfaceObject->AddComponent<InputReciever>();
    // Both receivers carry the same type, so table and element can be told apart only by the scene
    // object behind them.
    surfaceReceiver->SetRecieverType(InputRecieverType::SceneObject);
    surfaceReceiver->SetSceneObject(surface);
    auto* camera = dynamic_cast<SceneCamera*>(scene->Camera());
    ASSERT_NE(nullptr, camera);
    struct Case {
        const char* Name;
        std::shared_ptr<InputReciever> Target;
        // Mouse buttons come as negative ids, -1 for left and -2 for right; the two-finger case
        // uses 0 together with a touch count of 2.
        int32_t TouchId;
        int32_t Touches;
        bool Shift;
        bool CameraMoves;
    };
    const std::vector<Case> cases = {
        {"bare table, left button", surfaceReceiver, -1, 0, false, true},
        {"bare table, right button", surfaceReceiver, -2, 0, false, true},
        {"bare table, Shift held", surfaceReceiver, -1, 0, true, false},
        {"element, left button", elementReceiver, -1, 0, false, false},
        {"element, right button", elementReceiver, -2, 0, false, true},
        {"element, two fingers", elementReceiver, 0, 2, false, true},
        {"element, right button and Shift", elementReceiver, -2, 0, true, false},
    };
    for (const auto& c : cases) {
        keys.TouchId = c.TouchId;
        keys.Touches = c.Touches;
        // Set afresh for each case, or Shift from one case would still be held in the next.
        keys.Held = c.Shift ? std::set<KeyCode>{KeyCode::RightShift} : std::set<KeyCode>{};
        view->InputOnDragStart().Dispatch(c.Target, Vec2(0));
        EXPECT_EQ(c.CameraMoves, camera->IsActive()) << c.Name;
        // Ends the drag before the next case starts; the camera must be idle afterwards whether or
        // not this drag had moved it.
        view->InputOnDragEnd().Dispatch(c.Target);
        EXPECT_FALSE(camera->IsActive()) << c.Name;
    }
}

// The secondary button on a table element asks for that element's radial menu, with the
// element selected alone; the left button and the phone (its action panel) ask for none.
TEST_F(SceneControllerTest, TheSecondaryButtonOnAnElementAsksForItsMenu) {
    test::RecordingLocalCursor cursor;
    scene->Cursor = &cursor;
    LoadScene();
    scene->Start();
    Card(1);
    Card(2);
    EventManager::Instance().ProcessQueue();
    loads->AnswerAll();
    auto* first = scene->Registry().GetById(1);
    auto* second = scene->Registry().GetById(2);
    ASSERT_TRUE(first && second);
    auto receiver = std::static_pointer_cast<InputReciever>(first->InputReciever()->shared_from_this());
    receiver->SetRecieverType(InputRecieverType::SceneObject);
    std::vector<std::shared_ptr<ContextMenuData>> asked;
    menus->AddListener([&](const std::shared_ptr<ContextMenuData>& data) { asked.push_back(data); });
    // Selecting the other card first lets the end of the test show that the menu replaces the
    // selection instead of adding to it.
    second->DomainElement()->Select();
    ASSERT_TRUE(second->DomainElement()->IsSelectedByCurrentUser());

    // A whole click, down and up with the same touch id, so the counts hold whichever half raises
    // the menu.
    const auto press = [&](int32_t touch) {
        keys.TouchId = touch;
        view->InputOnPress().Dispatch(receiver, true);
        view->InputOnPress().Dispatch(receiver, false);
    };
    press(-1);
    EXPECT_TRUE(asked.empty()) << "the left button";
    // Config is a singleton, so the flag is set for this one press and put back at once; the same
    // press is repeated below without it.
    Config::Instance().SetIsMobile(true);
    press(-2);
    Config::Instance().SetIsMobile(false);
    EXPECT_TRUE(asked.empty()) << "the phone has its action panel";

    press(-2);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(ContextMenus::ElementMenu, asked[0]->Target);
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so a mismatch
    // shows up as a failed assertion.
    const auto* target = std::any_cast<Handle<SceneElement>>(&asked[0]->Context);
    ASSERT_NE(nullptr, target);
    EXPECT_EQ(first, target->Get());
    EXPECT_TRUE(first->DomainElement()->IsSelectedByCurrentUser());
    EXPECT_FALSE(second->DomainElement()->IsSelectedByCurrentUser()) << "the other selection is dropped";
    // The cursor is a local of this test while the scene lives on into TearDown, so the scene's
    // pointer to it is cleared first.
    scene->Cursor = nullptr;
}

TEST_F(SceneControllerTest, InThePreviewANewElementGoesToTheTablesMiddleOneUnitUp) {
    // Replaces the Game mode from SetUp, and does so before the scene loads and the card arrives.
    model.SetMode(ModelMode::Preview);
    LoadScene();
    Card(1);
    EventManager::Instance().ProcessQueue();
    loads->AnswerAll();
    auto* element = scene->Registry().GetById(1);
    ASSERT_NE(nullptr, element);
    ASSERT_TRUE(view->Placed.count(element->GetGameObject()));
    const Vec3 placed = view->Placed[element->GetGameObject()];
    EXPECT_FLOAT_EQ(0, placed.x);
    // Height gets a wider margin than x and z: anything from 0.95 to 1.05 passes, while the other
    // two must be zero within float rounding.
    EXPECT_NEAR(1, placed.y, 0.05f) << "one unit above the ground under it";
    EXPECT_FLOAT_EQ(0, placed.z);
    EXPECT_TRUE(element->RequirePhysicsUpdate());
}

}  // namespace
}  // namespace cv::test
