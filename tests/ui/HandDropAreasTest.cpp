// The drop areas around the hand, the listener that gives released pictures to the table,
// and the phone's hand button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "core/input/InputDispatcher.h"
#include "core/input/InputReciever.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/Toggle.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"
#include "scene/elements/SceneObject.h"
#include "ui/HandFixture.h"
#include "ui/framework/DragArea.h"
#include "ui/hand/GlobalDragListenerMediator.h"
#include "ui/hand/HandOverlayMediator.h"
#include "ui/hand/UIDragAreaView.h"

namespace cv::test {
namespace {

class KindOfSceneObject final : public SceneObject {
public:
    explicit KindOfSceneObject(SceneObjectType type) { _objectType = type; }
};

class HandDropAreasTest : public HandFixture {
protected:
    void SetUp() override {
        HandFixture::SetUp();
        dispatcher = GameObject::Create("dispatcher")->AddComponent<InputDispatcher>();
        area = GameObject::Create("area", overlay.RelativeDialogs.get())->AddComponent<UIDragAreaView>();
        auto rect = area->GetGameObject()->AddComponent<Widget>();
        rect->SetSize(400, 200);
        area->TargetArea = rect;
        area->Initialize(dispatcher);
        area->OnDragOverSignal.AddListener([this](Transform*) { heard.push_back("over"); });
        area->OnDragOutSignal.AddListener([this](Transform*) { heard.push_back("out"); });
        area->OnDragReleaseSignal.AddListener([this](Transform*) { heard.push_back("release"); });
    }
    // A receiver of what the dispatcher reports: an overlay object, a table element or surface.
    std::shared_ptr<InputReciever> Receiver(InputRecieverType type, SceneObjectType sceneType = SceneObjectType::ELEMENT) {
        auto object = GameObject::Create("dragged");
        auto receiver = object->AddComponent<InputReciever>();
        receiver->SetRecieverType(type);
        if (type == InputRecieverType::SceneObject)
            receiver->SetSceneObject(object->AddComponent<KindOfSceneObject>(sceneType));
        dragged.push_back(object);
        return receiver;
    }
    void PointerAt(Vec2 screen) {
        scripted.MoveMouse(screen);
        Frame();
    }
    // The screen centre lies inside the area, a corner far outside it.
    static constexpr Vec2 Inside{960, 540};
    static constexpr Vec2 Outside{10, 10};

    ScriptedInput scripted;
    std::shared_ptr<InputDispatcher> dispatcher;
    std::shared_ptr<UIDragAreaView> area;
    std::vector<std::shared_ptr<GameObject>> dragged;
    std::vector<std::string> heard;
};

// Overlay objects and table elements are reported in every frame of their drags, by where the
// pointer is; surfaces and generic handlers are not; a release is reported wherever it is.
TEST_F(HandDropAreasTest, DragsAreReportedByThePointerInEveryFrame) {
    struct Case {
        const char* name;
        InputRecieverType type;
        SceneObjectType sceneType;
        bool reported;
    };
    const Case cases[] = {
        {"an overlay object", InputRecieverType::UIObject, SceneObjectType::UNASSIGNED, true},
        {"a table element", InputRecieverType::SceneObject, SceneObjectType::ELEMENT, true},
        {"the table's surface", InputRecieverType::SceneObject, SceneObjectType::SURFACE, false},
        {"a generic handler", InputRecieverType::GenericHandler, SceneObjectType::UNASSIGNED, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        auto receiver = Receiver(c.type, c.sceneType);
        PointerAt(Inside);
        dispatcher->InputOnDrag().Dispatch(receiver, Vec2(1, 0));
        PointerAt(Outside);
        for (int i = 0; i < 3; ++i) dispatcher->InputOnDrag().Dispatch(receiver, Vec2(1, 0));
        dispatcher->InputOnDragEnd().Dispatch(receiver);
        if (c.reported) EXPECT_EQ((std::vector<std::string>{"over", "out", "out", "out", "release"}), heard);
        else EXPECT_TRUE(heard.empty());
    }
}

// The dispatchers outlive the table screen: a destroyed area stops listening to them.
TEST_F(HandDropAreasTest, ADestroyedAreaStopsListening) {
    ASSERT_EQ(1u, dispatcher->InputOnDrag().ListenerCount());
    Scene::Current().DestroyImmediate(area->GetGameObject());
    EXPECT_EQ(0u, dispatcher->InputOnDrag().ListenerCount());
    EXPECT_EQ(0u, dispatcher->InputOnDragEnd().ListenerCount());
    dispatcher->InputOnDrag().Dispatch(Receiver(InputRecieverType::UIObject), Vec2(1, 0));
    EXPECT_TRUE(heard.empty());
}

// Pictures released over the table leave the seat's hand; without a seat nothing moves.
TEST_F(HandDropAreasTest, ReleasedPicturesGoToTheTableFromTheCurrentSeat) {
    auto listener = panel->GetGameObject()->GetComponentInChildren<GlobalDragListenerView>();
    ASSERT_NE(nullptr, listener);
    auto& model = Model::Instance();
    Injector none;
    GlobalDragListenerMediator mediator(none);
    mediator.SetView(*listener);
    mediator.OnRegister();
    auto card = Held();
    panel->UpdateHand({card});
    auto table = listener->DragArea.lock();
    log->Clear();
    table->DragRelease(panel->Elements[0]->GetTransform());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Current seat is null, abort elements transfer"));
    model.UpdateCurrentPlayerId(7);
    auto seat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 7);
    model.UpdatePlayersSeats();
    seat->AddElementsInternal(std::vector<std::shared_ptr<Element>>{card});
    table->DragRelease(panel->Elements[0]->GetTransform());
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Handle drag release on scene. Elements ids: , " + std::to_string(card->Id())));
    mediator.OnRemove();
    model.Clear();
}

// A picture dragged out of the row with the mouse and let go over the table is reported with
// its element by the table's drop area.
TEST_F(HandDropAreasTest, APictureDraggedOntoTheTableIsReportedWithItsElement) {
    auto card = Held();
    panel->UpdateHand({card});
    Frame();
    Settle();
    auto listener = panel->GetGameObject()->GetComponentInChildren<GlobalDragListenerView>();
    std::vector<std::shared_ptr<Element>> released;
    listener->Initialize();
    listener->OnDragReleaseSignal.AddListener([&](const auto& elements) { released = elements; });
    auto corners = panel->Elements[0]->ElementContainer.lock()->WorldCorners();
    Vec2 at(UICamera::WorldToScreenPoint(overlay.RelativeCamera.get(), (corners[0] + corners[2]) * 0.5f));
    scripted.MoveMouse(at).NextFrame().MouseDown().NextFrame().MoveMouse(at + Vec2(0, 200)).NextFrame().MoveMouse(
        at + Vec2(0, 700));
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_TRUE(released.empty());
    scripted.MouseUp();
    Frame();
    EXPECT_EQ(std::vector<std::shared_ptr<Element>>{card}, released);
}

class HandOverlayTest : public HandFixture {
protected:
    void SetUp() override {
        HandFixture::SetUp();
        injector.BindValue(visibility);
        injector.BindValue(endTurn);
        injector.BindValue(handUpdated);
        injector.BindValue(seatsRefreshed);
        visibility->AddListener([this](bool visible) { shown.push_back(visible); });
        auto& model = Model::Instance();
        model.SetSetup(std::make_shared<Model::SetupInfo>());
        model.Setup()->AllowHand = true;
        scene->Domain = &model;
        mediators.Bind<HandOverlayView, HandOverlayMediator>();
        auto window = WindowTemplates::Load(DialogTemplates::PathOf(GUIElements::MobileHandOverlay))
                          ->Instantiate(overlay.PixelPerfectDialogs.get());
        window->SetActive(true);
        view = window->GetComponent<HandOverlayView>();
        toggle = view->HandToggle.lock();
    }
    void TearDown() override {
        HandFixture::TearDown();
        Model::Instance().Clear();
    }
    bool ToggleSpriteShown() const { return view->ToggleSprite.lock()->GetGameObject()->ActiveSelf(); }

    std::shared_ptr<SetHandVisibileSignal> visibility = std::make_shared<SetHandVisibileSignal>();
    std::shared_ptr<ShowEndTurnButtonSignal> endTurn = std::make_shared<ShowEndTurnButtonSignal>();
    std::shared_ptr<SeatHandUpdatedSignal> handUpdated = std::make_shared<SeatHandUpdatedSignal>();
    std::shared_ptr<SeatsRefreshedSignal> seatsRefreshed = std::make_shared<SeatsRefreshedSignal>();
    std::shared_ptr<HandOverlayView> view;
    std::shared_ptr<Toggle> toggle;
    std::vector<bool> shown;
};

// With an empty hand the button cannot switch, its toggle sprite hides and the hand sprite
// shows; with elements it switches, and each switch tells once whether the hand is visible.
TEST_F(HandOverlayTest, TheButtonFollowsTheHandAndTellsItsVisibility) {
    EXPECT_FALSE(toggle->IsEnabled());
    EXPECT_FALSE(ToggleSpriteShown());
    EXPECT_TRUE(view->HandSprite.lock()->Enabled());
    panel->UpdateHand({Held()});
    handUpdated->Dispatch(nullptr);
    EXPECT_TRUE(toggle->IsEnabled());
    EXPECT_TRUE(ToggleSpriteShown());
    shown.clear();
    toggle->OnClick();
    EXPECT_EQ(std::vector<bool>{false}, shown);
    EXPECT_FALSE(view->HandSprite.lock()->Enabled());
    toggle->OnClick();
    EXPECT_EQ((std::vector<bool>{false, true}), shown);
    toggle->OnClick();
    endTurn->Dispatch();
    EXPECT_FALSE(toggle->Value());
    EXPECT_EQ((std::vector<bool>{false, true, false, true}), shown);
}

// A setup without hands hides the button at every refresh of the seats and change of the hand.
TEST_F(HandOverlayTest, NoHandsHideTheButton) {
    ASSERT_TRUE(view->GetGameObject()->ActiveSelf());
    Model::Instance().Setup()->AllowHand = false;
    seatsRefreshed->Dispatch(&Model::Instance());
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    Model::Instance().Setup()->AllowHand = true;
    handUpdated->Dispatch(nullptr);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace cv::test
