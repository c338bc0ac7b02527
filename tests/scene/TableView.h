#pragma once
// The scene view of the scene controller tests: its input signals (the dispatcher's), its
// frame and focus relays, where it put element objects and which it took away, and the
// pointer objects it holds (a removed pointer is destroyed, as the view does).
#include <map>
#include <set>
#include <vector>

#include "core/input/InputDispatcher.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "scene/view/ISceneView.h"

namespace cv::test {

class TableView : public InputDispatcher, public ISceneView {
public:
    UpdateSignal& OnUpdate() override { return Update; }
    UpdateSignal& OnFixedUpdate() override { return FixedUpdate; }
    FocusChangedSignal& OnFocusChanged() override { return Focus; }
    GameTableView* GetTableView() override { return nullptr; }
    void RegisterSceneSurface(SceneSurface&) override {}
    void AddElement(GameObject& object, const Vec3& position, const Vec3&) override { Placed[&object] = position; }
    void AddElement(GameObject& object) override { Placed[&object] = object.GetTransform().LocalPosition(); }
    void RemoveElement(GameObject& object) override { Taken.insert(&object); }
    void AddNetworkCursor(GameObject& object, const Vec3& position, const Vec3&) override {
        object.GetTransform().SetLocalPosition(position);
        Cursors.push_back(&object);
    }
    void RemoveNetworkCursor(GameObject& object) override {
        std::erase(Cursors, &object);
        Scene::Current().Destroy(&object);
    }

    UpdateSignal Update, FixedUpdate;
    FocusChangedSignal Focus;
    std::map<GameObject*, Vec3> Placed;
    std::set<GameObject*> Taken;
    std::vector<GameObject*> Cursors;
};

}  // namespace cv::test
