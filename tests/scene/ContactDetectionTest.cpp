// Contact detection and the small scene objects: the trigger detectors of cards and hidden
// areas, the input proxy of collider parts, the table surface, the loading placeholder and
// the animation-state switcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/input/IInputDispatcher.h"
#include "core/input/InputDispatcher.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPhysicsBackend.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "model/containers/HiddenArea.h"
#include "model/elements/Card.h"
#include "model/elements/GameBoard.h"
#include "model/elements/VerticalToken.h"
#include "scene/ElementTestSupport.h"
#include "scene/elements/CollisionDetectorScript.h"
#include "scene/elements/ElementStateSwitcher.h"
#include "scene/elements/HiddenAreaCollisionDetectorScript.h"
#include "scene/elements/InputProxy.h"
#include "scene/elements/PlaceholderView.h"
#include "scene/elements/SceneSurface.h"

namespace cv {
namespace {

using test::FlatManifest;

class ContactDetectionTest : public test::ElementFixture {
protected:
    // The position is written to the domain state before the build, so the scene element is made
    // in its place and needs no move afterwards.
    SceneElement* Place(std::shared_ptr<Element> domain, const Vec3& position) {
        domain->State()->SetPosition(Vector3(position.x, position.y, position.z));
        return Build(domain);
    }
    // Keeps the order of the list, so comparisons with an expected vector check order as well as
    // content.
    static std::vector<int32_t> Ids(const std::vector<std::shared_ptr<SceneElement>>& elements) {
        std::vector<int32_t> ids;
        for (const auto& e : elements) ids.push_back(e->Id());
        return ids;
    }
    // One frame exactly as long as the fixed time step, so that each call brings the physics
    // forward by one step.
    void Step() { RunFrames(1, Runtime::Instance().FixedDeltaTime()); }
};

TEST_F(ContactDetectionTest, ADetectorListsWhatTheLastStepFoundOnceAndOnlyWhileCollecting) {
    auto* card = Place(DomainElement<Card>(FlatManifest(GameElementType::Cards), 1), Vec3(0));
    auto* other = Place(DomainElement<Card>(FlatManifest(GameElementType::Cards), 2), Vec3(1, 0, 0));
    CollisionDetectorScript& detector = *card->View()->CollisionDetector();
    Collider& trigger = *detector.GetGameObject()->GetComponent<Collider>();
    Collider& touching = *other->View()->Collider();
    physics->SetInside(trigger, touching);

    // Not collecting, as made: its trigger takes no part and the list stays empty.
    Step();
    EXPECT_TRUE(detector.GetElementsInBounds().empty());

    detector.Enable();
    EXPECT_TRUE(trigger.Enabled());
    Step();
    EXPECT_EQ(detector.GetCollisions().size(), 1u);
    EXPECT_EQ(Ids(detector.GetElementsInBounds()), std::vector<int32_t>{2});
    // Read twice between steps: the second read finds nothing.
    EXPECT_TRUE(detector.GetElementsInBounds().empty());
    Step();
    EXPECT_EQ(Ids(detector.GetElementsInBounds()), std::vector<int32_t>{2});

    // Gone from the trigger, gone from the list at the next step.
    physics->SetInside(trigger, touching, false);
    Step();
    EXPECT_TRUE(detector.GetCollisions().empty());

    // Disabled, it keeps what it had and its trigger stops.
    physics->SetInside(trigger, touching);
    Step();
    detector.Disable();
    EXPECT_FALSE(trigger.Enabled());
    physics->SetInside(trigger, touching, false);
    Step();
    // The contact ended after Disable, so the one collision left is the record from the step
    // before. ContainsElement still answers false, because a disabled detector claims no element
    // even while its record is kept.
    EXPECT_EQ(detector.GetCollisions().size(), 1u);
    EXPECT_FALSE(detector.ContainsElement(*other));

    // A collider destroyed between steps is no element any more.
    detector.Enable();
    physics->SetInside(trigger, touching);
    Step();
    // The step has already recorded this collider, so the detector has to drop it when the list is
    // read. Neither other nor touching may be used after this line.
    Scene::Current().DestroyImmediate(other->GetGameObject());
    EXPECT_TRUE(detector.GetElementsInBounds().empty());
}

TEST_F(ContactDetectionTest, AHiddenAreaListsTheCardsOnItNotTheBoardOrTheTable) {
    auto* area =
        Place(DomainElement<HiddenArea>(FlatManifest(GameElementType::HiddenAreas, {20, 10, 0.01f}), 1), Vec3(0));
    auto* board = Place(DomainElement<GameBoard>(FlatManifest(GameElementType::Boards, {30, 20, 0.02f}), 2), Vec3(0));
    auto* first = Place(DomainElement<Card>(FlatManifest(GameElementType::Cards), 3), Vec3(-2, 0.1f, 0));
    auto* second = Place(DomainElement<Card>(FlatManifest(GameElementType::Cards), 4), Vec3(2, 0.1f, 0));
    auto tableManifest = FlatManifest(GameElementType::GameTables);
    auto table = test::ElementObject("table");
    objects.push_back(table);
    // The domain object is a Card by class; its manifest alone says that it is a game table.
    auto tableElement = table->GetComponent<SceneElement>();
    // A table is built by other means; here its scene element only stands in the list.
    tableElement->InitElement(DomainElement<Card>(tableManifest, 5), gameScene.get());
    table->SetActive(true);
    // The collider sits on a nested child, while the scene element is on the table object above
    // it.
    auto tableCollider = table->Find("colliders-root/collider")->AddComponent<BoxCollider>();

    auto& detector = *area->View()->CollisionDetector();
    Collider& trigger = *detector.GetGameObject()->GetComponent<Collider>();
    // The cast is needed because a braced list in a range-for must have elements of one type, and
    // a BoxCollider pointer would not match the others.
    for (Collider* inside : {board->View()->Collider(), first->View()->Collider(),
                             static_cast<Collider*>(tableCollider.get()), second->View()->Collider()})
        physics->SetInside(trigger, *inside);
    detector.Enable();
    Step();
    // All four colliders are recorded as contacts. The board (2) and the table (5) are left out
    // only when the elements are listed, which leaves 3 and 4.
    EXPECT_EQ(detector.GetCollisions().size(), 4u);
    EXPECT_EQ(Ids(detector.GetElementsInBounds()), (std::vector<int32_t>{3, 4}));
    // The area's list stays when read.
    EXPECT_EQ(Ids(detector.GetElementsInBounds()), (std::vector<int32_t>{3, 4}));
}

// The detector is neither enabled nor stepped here, so the answer comes from comparing positions
// and not from recorded contacts. The card detector differs: it answers false while disabled.
TEST_F(ContactDetectionTest, AnElementIsInAHiddenAreaByItsPivotAlone) {
    // The area's trigger spans its width of 20 (to the outline's pixel centres).
    auto* area =
        Place(DomainElement<HiddenArea>(FlatManifest(GameElementType::HiddenAreas, {20, 10, 0.01f}), 1), Vec3(0));
    auto& detector = *area->View()->CollisionDetector();
    // Read from the collider and not taken as half the width, which would be 10: the real edge
    // lies near 9.9, and the cases 0.02 to either side of it would miss it otherwise.
    const float edge = detector.GetGameObject()->GetComponent<Collider>()->WorldBounds().Max().x;
    EXPECT_NEAR(edge, 9.9f, 1e-3f);
    struct Case {
        float X;
        bool Inside;
    };
    int32_t id = 2;
    // With the edge at 9.9 the last card stands at 9.92 and reaches from 6.92 to 12.92. It covers
    // the area by 2.98 and is still outside, since its pivot is.
    for (auto [x, inside] : {Case{0, true}, Case{edge - 0.02f, true}, Case{edge + 0.02f, false}}) {
        // A card of width 6 whose pivot lies 0.02 outside still overlaps the area by almost 3.
        auto* card = Place(DomainElement<Card>(FlatManifest(GameElementType::Cards), id++), Vec3(x, 0, 0));
        EXPECT_EQ(detector.ContainsElement(*card), inside) << x;
    }
}

TEST_F(ContactDetectionTest, AnUprightColliderMovedUnderItsMeshIsFoundThereByBullet) {
    BulletPhysicsBackend bullet;
    Physics::SetBackend(&bullet);
    // The fixture's back end again, however the test ends.
    struct Restore {
        IPhysicsBackend* Previous;
        ~Restore() { Physics::SetBackend(Previous); }
    } restore{physics.get()};
    auto* token = Place(DomainElement<VerticalToken>(FlatManifest(GameElementType::VerticalTokens), 1), Vec3(0));
    Collider& upright = *token->View()->VerticalCollider();
    // Switched on by hand, so that the ray has a collider to meet; the step that follows lets the
    // back end take in the new state.
    upright.SetEnabled(true);
    Physics::Step(0.02f);
    // The upright face stands 2 wide and 3 high on the token; a ray from the side meets it.
    const Vec3 at = upright.WorldBounds().Center;
    RaycastHit hit;
    // The ray starts 20 in front of the centre and is 40 long, so it ends 20 behind it. The mask
    // lets through just the upright collider's layer, so colliders on other layers cannot be hit
    // in its place.
    ASSERT_TRUE(Physics::Raycast({at + Vec3(0, 0, -20), Vec3(0, 0, 1)}, hit, 40, Layers::MaskOf(upright.Layer())));
    EXPECT_EQ(hit.Hit, &upright);
    // Moved with the token, the collider follows.
    token->SyncPosition(Vec3(10, 0, 0));
    // The ray is cast against what the back end knows, so a step has to pass between the move and
    // the second cast.
    Physics::Step(0.02f);
    ASSERT_TRUE(Physics::Raycast({at + Vec3(10, 0, -20), Vec3(0, 0, 1)}, hit, 40, Layers::MaskOf(upright.Layer())));
    EXPECT_EQ(hit.Hit, &upright);
}

// The path under test runs from the proxy on a collider part to the element's receiver, from there
// to the dispatcher, and on to its listeners, which write down what they hear in order.
TEST_F(ContactDetectionTest, AProxyPassesEveryNotificationToTheElementsReceiver) {
    auto dispatcher = GameObject::Create("input")->AddComponent<InputDispatcher>();
    auto object = test::ElementObject();
    objects.push_back(object);
    auto receiver = object->Find("colliders-root/collider")->GetComponent<InputReciever>();
    receiver->SetInputDispatcher(dispatcher);
    std::vector<std::string> heard;
    // The click listener also compares the receiver: a click reported for the proxy or for another
    // object would be written as "?".
    dispatcher->InputOnClick().AddListener(
        [&](const std::shared_ptr<InputReciever>& r) { heard.push_back(r == receiver ? "click" : "?"); });
    dispatcher->InputOnHover().AddListener(
        [&](const std::shared_ptr<InputReciever>&, bool over) { heard.push_back(over ? "over" : "out"); });
    dispatcher->InputOnDrag().AddListener([&](const std::shared_ptr<InputReciever>&, const Vec2& d) {
        heard.push_back("drag " + std::to_string(static_cast<int>(d.x)));
    });
    dispatcher->InputOnDragEnd().AddListener([&](const std::shared_ptr<InputReciever>&) { heard.push_back("end"); });

    // The part hangs below the object that has the receiver, as a separate piece of a collider
    // would, and is linked to it explicitly by SetInputReciever.
    auto part = GameObject::Create("Head", object->Find("colliders-root/collider").get());
    auto proxy = part->AddComponent<InputProxy>();
    proxy->SetInputReciever(receiver);
    proxy->OnHover(true);
    proxy->OnClick();
    proxy->OnDrag(Vec2(3, 0));
    proxy->OnDragEnd();
    EXPECT_EQ(heard, (std::vector<std::string>{"over", "click", "drag 3", "end"}));

    // A destroyed receiver is missing: the proxy passes nothing on.
    Scene::Current().DestroyImmediate(receiver.get());
    EXPECT_EQ(proxy->Reciever(), nullptr);
    proxy->OnClick();
    // Still the four entries from before; a click passed on would have made a fifth.
    EXPECT_EQ(heard.size(), 4u);
}

// The type is set by Init and not on creation. The box has to be on the object before that call,
// since Init is what picks it up.
TEST_F(ContactDetectionTest, TheSurfaceTakesItsColliderAndMarksItself) {
    auto surface = GameObject::Create("surface");
    auto box = surface->AddComponent<BoxCollider>();
    auto scene = surface->AddComponent<SceneSurface>();
    EXPECT_EQ(scene->ObjectType(), SceneObjectType::UNASSIGNED);
    scene->Init();
    EXPECT_EQ(scene->ObjectType(), SceneObjectType::SURFACE);
    EXPECT_EQ(scene->Collider(), box.get());
}

// Builds the placeholder by hand from two children: a background with a coloured material and a
// preloader symbol. Both are handed to the view before the first frame runs.
class PlaceholderTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        placeholder = GameObject::Create("placeholder");
        auto background = GameObject::Create("background", placeholder.get());
        background->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
        // This colour is the goal of the fade, its alpha of 0.8 included; the view must not end at
        // full opacity.
        background->GetComponent<MeshRenderer>()->SharedMaterial()->SetColor(Vec4(0.2f, 0.4f, 0.6f, 0.8f));
        preloader = GameObject::Create("preloader", placeholder.get());
        view = placeholder->AddComponent<PlaceholderView>();
        view->SetBackground(&background->GetTransform());
        view->SetPreloader(&preloader->GetTransform());
        // The local variable hides the member of the same name, so the member has to be reached
        // through this.
        this->background = background;
    }
    std::shared_ptr<GameObject> placeholder, background, preloader;
    std::shared_ptr<PlaceholderView> view;
};

TEST_F(PlaceholderTest, ItFadesInAndTurns) {
    // One frame lets the fade begin, so the alpha is still near zero. Sixty more frames are enough
    // for it to end.
    RunFrames(1);
    auto material = background->GetComponent<MeshRenderer>()->GetMaterial();
    EXPECT_LT(material->Color().w, 0.1f);
    RunFrames(60);
    EXPECT_TRUE(Approximately(material->Color(), Vec4(0.2f, 0.4f, 0.6f, 0.8f)));
    // -50 degrees a second about its vertical axis.
    EXPECT_NEAR(preloader->GetTransform().LocalEulerAngles().y, 360 - 50 * 61 / 60.0f, 0.01f);
}

TEST_F(PlaceholderTest, ASizeShrinksTheSymbolToFitButNeverGrowsIt) {
    struct Case {
        float Start;
        float End;
    };
    // A symbol of scale 3 is too large for a placeholder of 10 by 4 and comes down to 2.8. One of
    // scale 2 already fits and must stay at 2, not grow to 2.8.
    for (auto [start, end] : {Case{3, 2.8f}, Case{2, 2}}) {
        preloader->GetTransform().SetLocalScale(Vec3(start));
        view->SetSize(10, 0.1f, 4);
        // The new size is reached by tweens, so the scales are compared only after enough frames
        // for them to end.
        RunFrames(40);
        EXPECT_TRUE(Approximately(background->GetTransform().LocalScale(), Vec3(10, 0.1f, 4)));
        EXPECT_TRUE(Approximately(preloader->GetTransform().LocalScale(), Vec3(end))) << start;
    }
}

TEST_F(PlaceholderTest, DisposingEndsItsTweensAndRemovesIt) {
    // Starts the size tweens, and two frames leave them and the fade unfinished, so that Dispose
    // has running tweens to end.
    view->SetSize(10, 1, 10);
    RunFrames(2);
    view->Dispose();
    // Destroyed at the end of the frame; its fade-in stops with it.
    RunFrames(2);
    EXPECT_TRUE(placeholder->IsDestroyed());
    // Counts the tweens of the whole engine, so one left behind by either the fade or the resize
    // would show here.
    EXPECT_EQ(Tweens::RunningCount(), 0u);
}

class StateSwitcherTest : public test::SceneFixture {
protected:
    // A mesh with the state children given, and its selection copy under the copy's first child.
    void Make(const std::vector<std::string>& states) {
        mesh = GameObject::Create("mesh");
        selection = GameObject::Create("selection");
        // The states of the selection lie one level deeper than those of the mesh, which is why
        // CopyShown puts "copy/" before the name.
        auto copy = GameObject::Create("copy", selection.get());
        for (const auto& name : states) {
            GameObject::Create(name, mesh.get());
            GameObject::Create(name, copy.get());
        }
    }
    // Reads the child's own active flag, whatever its parents are set to. The name must be one
    // that was given to Make, as Find has nothing to return for others.
    bool Shown(const std::string& name) const { return mesh->Find(name)->ActiveSelf(); }
    bool CopyShown(const std::string& name) const { return selection->Find("copy/" + name)->ActiveSelf(); }
    std::shared_ptr<GameObject> mesh, selection;
    ElementStateSwitcher switcher;
};

TEST_F(StateSwitcherTest, SwitchingHidesDefaultAndHoverAndShowsTheNewState) {
    Make({"Default", "Hover", "Drag", "Release", "Other"});
    // Binding hides the children named after the four states, in the mesh and in the selection
    // copy alike. Children with other names are left as they are.
    switcher.InitAnimation(&mesh->GetTransform(), &selection->GetTransform());
    for (const char* name : {"Default", "Hover", "Drag", "Release"}) {
        EXPECT_FALSE(Shown(name)) << name;
        EXPECT_FALSE(CopyShown(name)) << name;
    }
    EXPECT_TRUE(Shown("Other"));
    switcher.SwitchState(ElementAnimationState::Default);
    EXPECT_TRUE(Shown("Default"));
    EXPECT_TRUE(CopyShown("Default"));
    // A switch hides Default and Hover and then shows the new state; Drag and Release are not
    // hidden by it. So Default goes away here, while Drag is still shown after the switch to
    // Release.
    switcher.SwitchState(ElementAnimationState::Drag);
    EXPECT_FALSE(Shown("Default"));
    switcher.SwitchState(ElementAnimationState::Release);
    // Drag keeps what it showed: both are shown.
    EXPECT_TRUE(Shown("Drag"));
    EXPECT_TRUE(Shown("Release"));
    EXPECT_TRUE(CopyShown("Release"));
    // Uninitialized and unmapped states change nothing.
    switcher.SwitchState(ElementAnimationState::Uninitialized);
    switcher.SwitchState(ElementAnimationState::AreaTake);
    EXPECT_TRUE(Shown("Drag"));
    // A second binding is ignored.
    auto other = GameObject::Create("other");
    // The other object has no state children, so if it had replaced the first mesh, the switch to
    // Hover would show nothing on that mesh.
    switcher.InitAnimation(&other->GetTransform(), nullptr);
    switcher.SwitchState(ElementAnimationState::Hover);
    EXPECT_TRUE(Shown("Hover"));
}

TEST_F(StateSwitcherTest, AMeshWithoutStateChildrenMapsNothing) {
    Make({"Front", "Back"});
    // A null selection is allowed: the mesh is then bound alone.
    switcher.InitAnimation(&mesh->GetTransform(), nullptr);
    switcher.SwitchState(ElementAnimationState::Hover);
    EXPECT_TRUE(Shown("Front"));
    EXPECT_TRUE(Shown("Back"));
    // Without a mesh nothing is bound, so a later binding still counts.
    ElementStateSwitcher unbound;
    unbound.InitAnimation(nullptr, nullptr);
    Make({"Hover"});
    unbound.InitAnimation(&mesh->GetTransform(), nullptr);
    // New children start active, so a hidden Hover proves that the second call did bind the mesh.
    EXPECT_FALSE(Shown("Hover"));
}

}  // namespace
}  // namespace cv
