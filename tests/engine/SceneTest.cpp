/*
 * Checks the scene graph by building small object trees and reading back what each change did to
 * activation, lookups, order, poses and lifetimes. Small probe components record their hook calls
 * in public counters, which the tests compare with running totals. Scene::Current() is shared, so
 * checks on whole-scene counts and roots depend on what else it holds at that time. Destroy and
 * Load only queue work, so those tests call Runtime's Advance to reach the end of a frame before
 * looking at the result. Shared pointers held by a test keep destroyed objects readable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

// Not derived from Component, so the queries that name it show that a lookup may ask for an
// interface as well as for a component class.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

// Counts its lifecycle calls.
class Probe : public Component, public IGreeter {
public:
    // Public so that a test can still read them after the component is destroyed, as long as it
    // holds the shared pointer.
    int Awakes = 0, Enables = 0, Disables = 0, Destroys = 0;
    std::string Greet() const override { return "hi"; }

protected:
    void Awake() override { ++Awakes; }
    void OnEnable() override { ++Enables; }
    void OnDisable() override { ++Disables; }
    void OnDestroy() override { ++Destroys; }
};

class Other : public Component {};

TEST(SceneTest, ActiveInHierarchyFollowsEveryAncestor) {
    auto root = GameObject::Create("Root");
    auto mid = GameObject::Create("Mid", root.get());
    auto leaf = GameObject::Create("Leaf", mid.get());
    auto probe = leaf->AddComponent<Probe>();
    EXPECT_EQ(1, probe->Awakes);
    EXPECT_EQ(1, probe->Enables);

    // One change and the state expected after it. The two counts are totals since the start of the
    // test, not per step, and each row builds on the state the rows before it left.
    struct Step {
        GameObject* object;
        bool active;
        bool leafInHierarchy;
        int enables, disables;
    };
    // The leaf is on only when all three flags are. Turning the root back on in the third row
    // leaves mid off, so the enable count stays 1; turning mid on in the fourth completes the
    // chain and takes it to 2.
    std::vector<Step> steps = {
        {root.get(), false, false, 1, 1},
        {mid.get(), false, false, 1, 1},  // still off: the root is off too
        {root.get(), true, false, 1, 1},  // mid keeps it off
        {mid.get(), true, true, 2, 1},
        {leaf.get(), false, false, 2, 2},
        {leaf.get(), false, false, 2, 2},  // no change, no call
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].object->SetActive(steps[i].active);
        EXPECT_EQ(steps[i].leafInHierarchy, leaf->ActiveInHierarchy()) << i;
        EXPECT_EQ(steps[i].enables, probe->Enables) << i;
        EXPECT_EQ(steps[i].disables, probe->Disables) << i;
        EXPECT_EQ(steps[i].leafInHierarchy, probe->IsActiveAndEnabled()) << i;
    }
    // ActiveSelf gives the object's own flag only: the leaf was switched off last, which doesn't
    // touch mid.
    EXPECT_TRUE(leaf->ActiveSelf() == false && mid->ActiveSelf());
    // The second enable didn't wake it again: Awake runs once however often the object goes off
    // and on.
    EXPECT_EQ(1, probe->Awakes);
}

// Awake needs only an active object, while OnEnable needs an active object and an enabled
// component. The steps meet these conditions one at a time to tell them apart.
TEST(SceneTest, ComponentOnAnInactiveObjectWakesWhenItIsActivated) {
    auto object = GameObject::Create("Sleeper");
    // Has to come before AddComponent, because on an active object adding the component wakes and
    // enables it at once.
    object->SetActive(false);
    auto probe = object->AddComponent<Probe>();
    EXPECT_EQ(0, probe->Awakes);
    probe->SetEnabled(false);
    object->SetActive(true);
    EXPECT_EQ(1, probe->Awakes);  // awake even while disabled
    EXPECT_EQ(0, probe->Enables);
    probe->SetEnabled(true);
    EXPECT_EQ(1, probe->Enables);
}

TEST(SceneTest, FindsObjectsByNamePathTagAndType) {
    auto& scene = Scene::Current();
    auto canvas = GameObject::Create("Canvas");
    auto panel = GameObject::Create("Panel", canvas.get());
    auto button = GameObject::Create("Button", panel.get());
    // Two objects share this tag and one of them is switched off below, so a count of 1 shows that
    // the tag search leaves out inactive objects.
    button->SetTag("Action");
    auto hidden = GameObject::Create("Hidden", panel.get());
    hidden->SetTag("Action");
    hidden->AddComponent<Probe>();
    hidden->SetActive(false);
    auto other = GameObject::Create("Other");
    other->AddComponent<Other>();

    EXPECT_EQ(button, scene.Find("Button"));
    EXPECT_EQ(button, scene.Find("Canvas/Panel/Button"));
    EXPECT_EQ(button, scene.Find("/Canvas/Panel/Button"));
    EXPECT_EQ(nullptr, scene.Find("Panel/Button"));  // a path starts at a root
    EXPECT_EQ(nullptr, scene.Find("Hidden"));        // inactive objects are not found
    EXPECT_EQ(hidden, canvas->Find("Hidden"));        // but a parent finds its own
    EXPECT_EQ(hidden, canvas->Find("Panel/Hidden"));
    EXPECT_EQ(nullptr, scene.Find(""));

    EXPECT_EQ(button, scene.FindWithTag("Action"));
    EXPECT_EQ(1u, scene.FindGameObjectsWithTag("Action").size());
    EXPECT_EQ(nullptr, scene.FindWithTag("Nothing"));

    // The only Probe sits on the inactive object, so the search finds it only when asked to
    // include inactive ones.
    EXPECT_EQ(nullptr, scene.FindObjectOfType<Probe>());
    EXPECT_NE(nullptr, scene.FindObjectOfType<IGreeter>(true));  // by interface, inactive included
    EXPECT_NE(nullptr, scene.FindObjectOfType<Other>());
    // A Transform is a Component too and each object has one, so subtracting them leaves the added
    // components: with these five objects, 7 - 5 = 2. Both searches include inactive objects, or
    // the probe on the hidden one would be missed. Anything else in the scene with an added
    // component would change the result.
    EXPECT_EQ(2u, scene.FindObjectsOfType<Component>(true).size() - scene.FindObjectsOfType<Transform>(true).size());
}

TEST(SceneTest, ComponentsAreFoundInChildrenAndParents) {
    auto root = GameObject::Create("Root");
    auto child = GameObject::Create("Child", root.get());
    auto grandChild = GameObject::Create("GrandChild", child.get());
    auto onRoot = root->AddComponent<Other>();
    auto onGrandChild = grandChild->AddComponent<Probe>();

    EXPECT_EQ(onGrandChild, root->GetComponentInChildren<IGreeter>());
    EXPECT_EQ(onRoot, grandChild->GetComponentInParent<Other>());
    EXPECT_EQ(nullptr, child->GetComponent<Other>());
    EXPECT_EQ(onRoot, root->GetComponentInChildren<Other>());  // itself first
    // The search starts at the object itself, so the root's own Transform counts along with those
    // of the child and the grandchild.
    EXPECT_EQ(3u, root->GetComponentsInChildren<Transform>().size());

    // Takes the grandchild out of the active hierarchy too, though its own flag stays on. That
    // hides its probe from the searches below, in both directions, unless they include inactive
    // objects.
    child->SetActive(false);
    EXPECT_EQ(nullptr, root->GetComponentInChildren<Probe>());
    EXPECT_EQ(onGrandChild, root->GetComponentInChildren<Probe>(true));
    EXPECT_EQ(onRoot, grandChild->GetComponentInParent<Other>());  // the active ancestors still count
    EXPECT_EQ(nullptr, grandChild->GetComponentInParent<Probe>());
    EXPECT_EQ(onGrandChild, grandChild->GetComponentInParent<Probe>(true));
}

TEST(SceneTest, DestroyNowAndAtTheEndOfTheFrame) {
    auto& scene = Scene::Current();
    auto now = GameObject::Create("Now");
    auto child = GameObject::Create("Child", now.get());
    auto childProbe = child->AddComponent<Probe>();
    // Takes effect inside the call and reaches the children. The local shared pointers keep the
    // memory, which is why the flags and counters can be read afterwards.
    scene.DestroyImmediate(now.get());
    EXPECT_TRUE(now->IsDestroyed());
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(1, childProbe->Disables);
    EXPECT_EQ(1, childProbe->Destroys);
    // A destroyed component loses its link to its object, so code holding on to one must expect
    // null here.
    EXPECT_EQ(nullptr, childProbe->GetGameObject());
    EXPECT_EQ(nullptr, scene.Find("Now"));
    EXPECT_EQ(nullptr, scene.Find("Child"));

    auto later = GameObject::Create("Later");
    auto probe = later->AddComponent<Probe>();
    auto keptComponent = later->AddComponent<Other>();
    // The component is queued on its own and again through its object, so the end of the frame has
    // to cope with both in the queue.
    scene.Destroy(keptComponent.get());
    scene.Destroy(later.get());
    scene.Destroy(later.get());  // twice is once
    EXPECT_FALSE(later->IsDestroyed());
    EXPECT_EQ(later, scene.Find("Later"));
    // Runs one frame; the queued destructions happen at its end.
    Runtime::Instance().Advance(1.0f / 60);
    EXPECT_TRUE(later->IsDestroyed());
    EXPECT_TRUE(keptComponent->IsDestroyed());
    EXPECT_EQ(1, probe->Destroys);
    EXPECT_EQ(nullptr, scene.Find("Later"));
    EXPECT_EQ(nullptr, later->GetComponent<Probe>());
}

// Children (and the scene's roots) keep their order whatever order some of them leave in,
// and a place among them still counts only the listed ones; what is added after many left
// comes last.
TEST(SceneTest, ChildrenKeepTheirOrderWhicheverOfThemLeave) {
    auto& scene = Scene::Current();
    // Each name is a single letter, so the position of a letter in the joined string is the
    // position of that child.
    auto names = [](const ObjectList& list) {
        std::string joined;
        for (const auto& object : list) joined += object->Name();
        return joined;
    };
    // Leaving lists the letters in the order they are destroyed, and Left the ones that should
    // remain, in order.
    struct Case {
        const char* Leaving;
        const char* Left;
    };
    // The cases cover the first, the last, scattered ones, a backward order, all of them, and all
    // but the last. For example "fdb" destroys f, then d, then b, and leaves "ace".
    for (const auto [leaving, left] : {Case{"a", "bcdef"}, Case{"f", "abcde"}, Case{"ce", "abdf"}, Case{"fdb", "ace"},
                                       Case{"abcdef", ""}, Case{"bcdea", "f"}}) {
        auto parent = GameObject::Create("parent");
        std::vector<std::shared_ptr<GameObject>> children;
        // The vector keeps its own shared pointers, so a letter's slot stays valid whichever
        // children have already left: 'c' - 'a' gives slot 2.
        for (char name : std::string("abcdef")) children.push_back(GameObject::Create(std::string(1, name), parent.get()));
        for (char name : std::string(leaving)) scene.DestroyImmediate(children[static_cast<size_t>(name - 'a')].get());
        EXPECT_EQ(left, names(parent->Children())) << leaving;
        EXPECT_EQ(std::string(left).size(), parent->ChildCount()) << leaving;
        for (size_t i = 0; i < parent->ChildCount(); ++i) EXPECT_EQ(std::string(1, left[i]), parent->GetChild(i)->Name());
        // An index one past the last child gives null. With no child left, that is index 0.
        EXPECT_EQ(nullptr, parent->GetChild(parent->ChildCount())) << leaving;
        // A moved child goes to its place among those that stayed; an added one comes last.
        if (parent->ChildCount() > 1) {
            parent->GetChild(parent->ChildCount() - 1)->SetSiblingIndex(0);
            // The last letter goes to the front and the others shift back by one: "bcdef" becomes
            // "fbcde".
            const std::string moved = std::string(1, left[std::string(left).size() - 1]) +
                                      std::string(left).substr(0, std::string(left).size() - 1);
            EXPECT_EQ(moved, names(parent->Children())) << leaving;
        }
        // The returned pointer is dropped: being in the tree is enough to keep the new child
        // alive. In the case where all left, "z" is the only child, and so also the last.
        GameObject::Create("z", parent.get());
        EXPECT_EQ('z', names(parent->Children()).back()) << leaving;
        // Clears this round's tree, so that the check for empty roots after the loop holds.
        scene.DestroyImmediate(parent.get());
    }
    EXPECT_TRUE(scene.Roots().empty());
}

TEST(SceneTest, ObjectsThatSurviveASceneLoadStay) {
    auto& scene = Scene::Current();
    int built = 0;
    // Load only asks for the scene; the builder runs when the frame ends, which the counter
    // confirms happens once.
    scene.RegisterBuilder("Main", [&] {
        ++built;
        GameObject::Create("MainRoot");
    });
    auto survivor = GameObject::Create("Survivor");
    // Set on the parent alone. The child made below has no flag of its own and stays because its
    // parent does.
    survivor->SetSurvivesSceneLoad(true);
    auto child = GameObject::Create("SurvivorChild", survivor.get());
    auto gone = GameObject::Create("Gone");
    scene.Load("Main");
    EXPECT_FALSE(gone->IsDestroyed());  // loads at the end of the frame
    Runtime::Instance().Advance(1.0f / 60);
    EXPECT_EQ(1, built);
    EXPECT_EQ("Main", scene.Name());
    EXPECT_TRUE(gone->IsDestroyed());
    EXPECT_FALSE(survivor->IsDestroyed());
    EXPECT_FALSE(child->IsDestroyed());
    EXPECT_NE(nullptr, scene.Find("MainRoot"));

    // Has to be installed before the frame that tries the load, since the error for an unknown
    // name is logged rather than thrown.
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    scene.Load("Nowhere");
    Runtime::Instance().Advance(1.0f / 60);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
    Log::Install(nullptr);
}

TEST(TransformTest, EulerAnglesReadBackIntoTheirRange) {
    struct Case {
        Vec3 set;
        Vec3 read;
    };
    // Angles come back in the range from 0 up to but not including 360, so -90 reads as 270 and
    // 450 as 90. A pitch beyond 90 comes back as another triple for the same rotation: 100 reads
    // as 180 - 100 = 80, with yaw and roll both turned by 180.
    std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},          {{0, 90, 0}, {0, 90, 0}},       {{0, -90, 0}, {0, 270, 0}},
        {{-30, 0, 0}, {330, 0, 0}},      {{0, 0, 450}, {0, 0, 90}},      {{10, 20, 30}, {10, 20, 30}},
        {{100, 0, 0}, {80, 180, 180}},   {{0, 360, 0}, {0, 0, 0}},       {{45, -45, 200}, {45, 315, 200}},
    };
    auto object = GameObject::Create("Pose");
    auto& t = object->GetTransform();
    for (const auto& c : cases) {
        t.SetLocalEulerAngles(c.set);
        Vec3 read = t.LocalEulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f);
            EXPECT_LT(read[axis], 360.0f);
            // A difference close to 360 is a match as well: if 0 is expected and 359.9995 is read,
            // the two are only 0.0005 degrees apart.
            float diff = std::fabs(read[axis] - c.read[axis]);
            EXPECT_TRUE(diff < 1e-3f || std::fabs(diff - 360.0f) < 1e-3f)
                << "set " << c.set.x << "," << c.set.y << "," << c.set.z << " axis " << axis << " read " << read[axis];
        }
    }
    // Positive yaw turns +z towards +x; positive pitch tips +z downwards; roll is applied first.
    t.SetLocalEulerAngles({0, 90, 0});
    // Rounding to four decimals removes the tiny remainders a 90 degree turn leaves in floats, so
    // that they don't upset the comparison with exact axes.
    EXPECT_TRUE(Approximately(Vec3(1, 0, 0), glm::round(t.Forward() * 1e4f) / 1e4f));
    t.SetLocalEulerAngles({90, 0, 0});
    EXPECT_TRUE(Approximately(Vec3(0, -1, 0), glm::round(t.Forward() * 1e4f) / 1e4f));
    // Shows the order: roll takes +x to +y, and yaw about y then leaves it there. With yaw first,
    // +x would go to -z and the roll about z would not move it, giving (0, 0, -1).
    t.SetLocalEulerAngles({0, 90, 90});
    EXPECT_TRUE(Approximately(Vec3(0, 1, 0), glm::round(t.Right() * 1e4f) / 1e4f));  // rolled up, then yawed
}

TEST(TransformTest, WorldPoseAndReparentingKeepTheWorldPose) {
    auto parent = GameObject::Create("Parent");
    auto& p = parent->GetTransform();
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    auto child = GameObject::Create("Child", parent.get());
    auto& c = child->GetTransform();
    c.SetLocalPosition({0, 0, 1});

    // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
    // 0), then (12, 0, 0).
    Vec3 world = c.Position();
    EXPECT_NEAR(12.0f, world.x, 1e-4f);  // 2 along the parent's forward, which is +x
    EXPECT_NEAR(0.0f, world.z, 1e-4f);
    // The inverse has to undo translation, rotation and scale together, so the round trip must
    // give back the same point.
    Vec3 back = p.InverseTransformPoint(p.TransformPoint({1, 2, 3}));
    EXPECT_NEAR(1.0f, back.x, 1e-4f);
    EXPECT_NEAR(2.0f, back.y, 1e-4f);
    EXPECT_NEAR(3.0f, back.z, 1e-4f);

    // By default the world pose is kept. With no parent, local and world are the same, so the
    // local values take over the parent's share: x 12, yaw 90 and scale 2.
    child->SetParent(nullptr);
    EXPECT_EQ(nullptr, child->Parent());
    EXPECT_NEAR(12.0f, c.LocalPosition().x, 1e-4f);
    EXPECT_NEAR(90.0f, c.LocalEulerAngles().y, 1e-3f);
    EXPECT_NEAR(2.0f, c.LocalScale().x, 1e-4f);

    // With false the local values stay and the world pose changes: (12, 0, 0) is doubled to (24,
    // 0, 0), turned to (0, 0, -24) and shifted to (10, 0, -24).
    child->SetParent(parent.get(), false);
    EXPECT_NEAR(12.0f, c.LocalPosition().x, 1e-4f);  // kept local, so it moved
    EXPECT_EQ(1u, parent->ChildCount());
    // The child is under this parent at this point, so accepting the call would make each an
    // ancestor of the other. The refusal leaves the parent a root.
    parent->SetParent(child.get());  // a cycle is refused
    EXPECT_EQ(nullptr, parent->Parent());
}

TEST(TemplatesTest, TemplatesBuildRegisteredKindsOnly) {
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    // A template names its components by string, so a kind has to be registered before Instantiate
    // can build it.
    Templates::RegisterKind<Probe>("Probe");
    ObjectTemplate camera;
    camera.Name = "SceneCamera";
    camera.Layer = "UI";
    camera.Position = {1, 2, 3};
    // The second kind isn't registered. It is logged and left out, and the rest of the object is
    // still built.
    camera.Components = {{"Probe", {}}, {"Script.dll", {}}};
    ObjectTemplate lens;
    lens.Name = "Lens";
    lens.Active = false;
    camera.Children.push_back(lens);
    Templates::Register("scene/SceneCamera", camera);

    auto object = Templates::Instantiate("scene/SceneCamera");
    ASSERT_NE(nullptr, object);
    EXPECT_EQ("SceneCamera", object->Name());
    EXPECT_EQ(Layers::NameToLayer("UI"), object->Layer());
    EXPECT_EQ(Vec3(1, 2, 3), object->GetTransform().LocalPosition());
    auto probe = object->GetComponent<Probe>();
    ASSERT_NE(nullptr, probe);
    EXPECT_EQ(1, probe->Awakes);
    EXPECT_EQ(2u, object->Components().size());  // the Transform and the probe
    ASSERT_EQ(1u, object->ChildCount());
    EXPECT_FALSE(object->GetChild(0)->ActiveSelf());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "unknown component kind 'Script.dll'"));

    // An unknown path gives null and an error in the log, so callers have to check the result.
    EXPECT_EQ(nullptr, Templates::Instantiate("scene/Nothing"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "No object template at 'scene/Nothing'"));
    Log::Install(nullptr);
}

TEST(LayersTest, TheFixedTableKeepsItsConstantsAndFreeLayersTakeNames) {
    struct Fixed {
        int32_t layer;
        const char* name;
    };
    for (auto [layer, name] : std::vector<Fixed>{{Layers::Default, "Default"},
                                                 {Layers::UI, "UI"},
                                                 {Layers::Scene, "Scene"},
                                                 {Layers::NetworkCursors, "NetworkCursors"}}) {
        EXPECT_EQ(layer, Layers::NameToLayer(name)) << name;
        EXPECT_EQ(name, Layers::LayerToName(layer));
        EXPECT_FALSE(Layers::Define(layer, "Taken")) << name;  // the constant must keep its name
    }
    EXPECT_EQ(0, Layers::Default);
    EXPECT_EQ(5, Layers::UI);
    // -1 stands for a name no layer has. The same name gives 12 once it is defined below.
    EXPECT_EQ(-1, Layers::NameToLayer("Elements"));
    EXPECT_TRUE(Layers::Define(12, "Elements"));
    // Layers are bits of a 32-bit mask, so 31 is the highest index.
    EXPECT_FALSE(Layers::Define(32, "TooFar"));
    EXPECT_EQ(12, Layers::NameToLayer("Elements"));
    EXPECT_EQ("", Layers::LayerToName(-1));
    // Each known name adds its bit, 4096 for layer 12 and 1 for layer 0, and the unknown name adds
    // nothing.
    EXPECT_EQ((1u << 12) | 1u | (1u << Layers::Scene), Layers::GetMask({"Elements", "Default", "Scene", "Unknown"}));
    // Out of range gives an empty mask; shifting a 32-bit value by 32 would be undefined in C++.
    EXPECT_EQ(0u, Layers::MaskOf(32));
}

TEST(EngineMathTest, WrapDegreesNeverGivesNegativeZeroOr360) {
    struct Case {
        float in, out;
    };
    // Adding 360 to -0.00001 isn't enough: floats near 360 are about 0.00003 apart, so the sum
    // rounds to 360 itself, which is outside the range and has to become 0. Whole turns drop out:
    // 725 - 720 = 5.
    for (auto [in, out] : std::vector<Case>{{-0.0f, 0}, {0, 0}, {-0.00001f, 0}, {360, 0}, {-90, 270}, {725, 5}}) {
        float wrapped = WrapDegrees(in);
        EXPECT_NEAR(out, wrapped, 1e-4f) << in;
        // Negative zero compares equal to zero, so the check above can't see it; only the sign bit
        // tells.
        EXPECT_FALSE(std::signbit(wrapped)) << in;
    }
}

TEST(EngineMathTest, PitchesNearStraightUpOrDownReadBackAsSet) {
    // Close to a pitch of 90 the Euler angles still read back as set; only a true gimbal lock
    // folds roll into yaw.
    struct Case {
        Vec3 set, read;
    };
    // At a pitch of exactly 90 only yaw minus roll can be told, so {90, 30, 20} reads back as yaw
    // 30 - 20 = 10 with roll 0. At 89.9 all three angles are still separate and must come back as
    // set.
    std::vector<Case> cases = {
        {{89.9f, 0, 0}, {89.9f, 0, 0}},     {{-89.9f, 0, 0}, {270.1f, 0, 0}},   {{89.99f, 0, 0}, {89.99f, 0, 0}},
        {{89.9f, 10, 20}, {89.9f, 10, 20}}, {{90, 0, 0}, {90, 0, 0}},           {{90, 30, 20}, {90, 10, 0}},
        {{-90, 40, 0}, {270, 40, 0}},
    };
    for (const auto& c : cases) {
        // The read angles are turned into a quaternion again below and compared by the absolute
        // dot product, because q and -q are the same rotation.
        Vec3 read = QuatToEuler(EulerToQuat(c.set));
        for (int axis = 0; axis < 3; ++axis) {
            float diff = std::fabs(read[axis] - c.read[axis]);
            EXPECT_TRUE(diff < 2e-3f || std::fabs(diff - 360) < 2e-3f)
                << "set " << c.set.x << "," << c.set.y << "," << c.set.z << " axis " << axis << " read " << read[axis];
        }
        // Whatever the triple, it is the same rotation.
        EXPECT_NEAR(1.0f, std::fabs(glm::dot(EulerToQuat(read), EulerToQuat(c.set))), 1e-5f);
    }
}

// Counts the parent-changed hook.
class ParentProbe : public Component {
public:
    int Calls = 0;
    Vec3 PositionAtCall{0};

protected:
    // Reads the world position inside the hook, so a test can tell whether the new pose was in
    // place by the time of the call.
    void OnTransformParentChanged() override {
        ++Calls;
        PositionAtCall = GetTransform().Position();
    }
};

TEST(TransformTest, ChangeCountMovesWithEveryChangeOfTheWorldPoseParentsIncluded) {
    auto root = GameObject::Create("Root");
    auto mid = GameObject::Create("Mid", root.get());
    auto leaf = GameObject::Create("Leaf", mid.get());
    auto other = GameObject::Create("Other");
    auto& t = leaf->GetTransform();

    // The last field says whether the leaf's count must change, whichever object the step acts on.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The order matters: moving the other tree has no effect only while mid isn't under it, and
    // moving the root has none only after mid has left it. Re-parenting counts as a change even
    // where the world pose is kept, so a new count doesn't prove a different matrix.
    std::vector<Step> steps = {
        {"own position", [&] { t.SetLocalPosition({1, 0, 0}); }, true},
        {"the same position again", [&] { t.SetLocalPosition({1, 0, 0}); }, false},
        {"grandparent rotation", [&] { root->GetTransform().SetLocalEulerAngles({0, 90, 0}); }, true},
        {"parent scale", [&] { mid->GetTransform().SetLocalScale({2, 2, 2}); }, true},
        {"a sibling tree", [&] { other->GetTransform().SetLocalPosition({5, 5, 5}); }, false},
        {"re-parenting the parent", [&] { mid->SetParent(other.get()); }, true},
        {"re-parenting without keeping the pose", [&] { mid->SetParent(nullptr, false); }, true},
        {"an unrelated root", [&] { root->GetTransform().SetLocalPosition({9, 0, 0}); }, false},
    };
    for (const auto& step : steps) {
        uint64_t before = t.ChangeCount();
        Mat4 world = t.LocalToWorld();
        step.change();
        EXPECT_EQ(step.moves, t.ChangeCount() != before) << step.what;
        // The count doesn't go backwards, so a user can store it and compare later to learn
        // whether the pose has to be read again.
        EXPECT_GE(t.ChangeCount(), before) << step.what;
        if (!step.moves) { EXPECT_EQ(world, t.LocalToWorld()) << step.what; }
    }
    // The kept world pose equals the one made from the local poses.
    Mat4 made(1.0f);
    // Walks from the leaf up to its root and multiplies each local matrix on the left, so the
    // leaf's own pose applies to a point first. After the steps mid has no parent, so the result
    // is mid * leaf.
    for (const GameObject* o = leaf.get(); o; o = o->Parent()) {
        const auto& l = o->GetTransform();
        made = glm::translate(Mat4(1.0f), l.LocalPosition()) * glm::mat4_cast(l.LocalRotation()) *
               glm::scale(Mat4(1.0f), l.LocalScale()) * made;
    }
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(made[c][r], t.LocalToWorld()[c][r], 1e-5f);
}

TEST(TransformTest, ParentChangedHookReachesTheObjectAndItsDescendantsWithTheNewPose) {
    auto parent = GameObject::Create("Parent");
    // Away from the origin, so that a position read in the hook shows whether it is the old pose,
    // at 0, or the new one, at 3.
    parent->GetTransform().SetLocalPosition({3, 0, 0});
    auto moved = GameObject::Create("Moved");
    auto child = GameObject::Create("Child", moved.get());
    auto onMoved = moved->AddComponent<ParentProbe>();
    auto onChild = child->AddComponent<ParentProbe>();
    auto onParent = parent->AddComponent<ParentProbe>();

    moved->SetParent(parent.get(), false);
    EXPECT_EQ(1, onMoved->Calls);
    EXPECT_EQ(1, onChild->Calls);
    // The new parent only gains a child; its own chain of parents hasn't changed, so it isn't
    // told.
    EXPECT_EQ(0, onParent->Calls);
    EXPECT_EQ(Vec3(3, 0, 0), onChild->PositionAtCall);  // the world pose is already the new one
    moved->SetParent(parent.get());                        // the same parent: nothing happens
    EXPECT_EQ(1, onMoved->Calls);
    moved->GetTransform().SetLocalPosition({1, 0, 0});  // a move is not a re-parenting
    EXPECT_EQ(1, onChild->Calls);
}

TEST(HandleTest, ReportsADestroyedOrFreedTargetAsMissing) {
    auto& scene = Scene::Current();
    // A handle without a target reads the same as one whose target is gone: null from Get, and an
    // exception when used through the arrow.
    Handle<GameObject> empty;
    EXPECT_TRUE(empty.IsDestroyed());
    EXPECT_EQ(nullptr, empty.Get());
    EXPECT_THROW(empty->Name(), InvalidOperationException);

    auto object = GameObject::Create("Kept");
    auto probe = object->AddComponent<Probe>();
    Handle<GameObject> toObject(*object);
    // One handle is made from a shared pointer and the other from a reference; they are equal
    // because they point at the same component.
    Handle<Probe> toProbe(probe);
    Handle<Probe> sameProbe(*probe);
    EXPECT_TRUE(toProbe == sameProbe);
    EXPECT_FALSE(toObject.IsDestroyed());
    EXPECT_EQ("Kept", toObject->Name());

    scene.Destroy(object.get());  // at the end of the frame: still there until then
    EXPECT_FALSE(toProbe.IsDestroyed());
    Runtime::Instance().Advance(1.0f / 60);
    // The shared pointers here keep the memory, yet the handles read as missing.
    EXPECT_TRUE(toObject.IsDestroyed());
    EXPECT_TRUE(toProbe.IsDestroyed());
    EXPECT_FALSE(toObject);
    // Lock gives null as soon as the target is destroyed, even though the test's own pointer still
    // keeps the memory.
    EXPECT_EQ(nullptr, toProbe.Lock());

    // Freed: nothing held it but the scene.
    Handle<GameObject> toFreed;
    {
        // The inner scope ends the last outside hold on the object, so the handle has to answer
        // after its target's memory is gone.
        auto temporary = GameObject::Create("Temporary");
        toFreed = Handle<GameObject>(temporary);
        scene.DestroyImmediate(temporary.get());
    }
    EXPECT_TRUE(toFreed.IsDestroyed());
    EXPECT_TRUE(toProbe == sameProbe);  // still the same (gone) target
    // Equality goes by target, not by state: both handles read as destroyed, yet one had a target
    // and the other didn't.
    EXPECT_FALSE(toProbe == Handle<Probe>());
}

}  // namespace
}  // namespace cv
