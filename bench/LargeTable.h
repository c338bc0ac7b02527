#pragma once
// The benchmarks' large table, whole (2,000 elements unless asked otherwise): the generated
// table description loaded into the model through the online table loader, and the scene
// built from that model by the scene's element registry and element factory, on the Bullet
// back end, under a camera looking down on the whole table. The table keeps its density at
// any size (TableDescription.h), and the camera and the surface grow with it. Every
// description without an outline of its own gets the benchmarks' card outline
// (CardManifest.h), so each element builds its flat mesh from data, as a card does; nothing
// is downloaded. Made once per benchmark; the model, its game and seats and the scene are gone
// when it goes.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/resources/ResourceManager.h"
#include "core/resources/ResourceStorage.h"
#include "engine/physics/BulletPhysicsBackend.h"
#include "scene/GameElements.h"
#include "scene/elements/ElementFactory.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "support/FakeGameScene.h"
#include "TableDescription.h"

namespace cv {
class Camera;
class GameObject;
}

namespace cv::bench {

class LargeTable {
public:
    static constexpr int64_t Elements = 2000;

    // Loads the model and, when `build`, the scene of it, then runs ten frames; the camera
    // sees the screen that is set now.
    explicit LargeTable(bool build = true, int64_t elements = Elements, const TableMix& mix = TableMix::Standard());
    ~LargeTable();
    LargeTable(const LargeTable&) = delete;
    LargeTable& operator=(const LargeTable&) = delete;

    // The scene's build from the model, as the scene facade runs it: the registry's queue
    // worked off until it runs dry (one batch a frame in the client; here back to back).
    void BuildScene();
    // The same build as the client runs it: the queue started, then one batch a call; false
    // once the queue ran dry.
    void StartBuild();
    bool BuildBatch();
    // The scene's clear as a table change does it: the registry emptied and its objects
    // destroyed (newest first, or oldest first), the frame loop's list closed up by the next
    // frame.
    void ClearScene(bool oldestFirst = false);
    size_t SceneElements() const { return _registry.Count(); }
    // Where a pointer over the middle of the table is, on the screen.
    Vec2 TableMiddleOnScreen() const;
    Camera& MainCamera() const { return *_camera; }
    // The scene elements' objects, in the registry's order.
    std::vector<GameObject*> ElementObjects() const;

private:
    struct TableScene : test::FakeGameScene {
        IElementFactory* ElementFactory() override { return Elements; }
        IElementFactory* Elements = nullptr;
    };

    BulletPhysicsBackend _bullet;
    std::shared_ptr<ResourceStorage> _storage = std::make_shared<ResourceStorage>();
    std::shared_ptr<ResourceManager> _resources;
    std::unique_ptr<ElementMeshFactory> _meshes;
    ElementFactory _factory;
    std::shared_ptr<TableScene> _scene = std::make_shared<TableScene>();
    GameElements _registry{_scene.get()};
    std::shared_ptr<GameObject> _surface;
    std::shared_ptr<GameObject> _cameraObject;
    Camera* _camera = nullptr;
    Vec3 _middle{0};
};

}  // namespace cv::bench
