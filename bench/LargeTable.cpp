#include "LargeTable.h"

#include <algorithm>
#include <set>
#include <vector>

#include "CardManifest.h"
#include "TableDescription.h"
#include "base/EmptyLogger.h"
#include "base/Log.h"
#include "commands/table/BaseTableAction.h"
#include "engine/content/Texture2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "model/elements/Element.h"
#include "model/Model.h"
#include "scene/mesh/MaterialTemplates.h"
#include "service/records/ManifestInfo.h"

namespace cv::bench {
namespace {

// The card's outline, atlas and size for every description that has none: the element keeps
// its own kind, so the factory still picks its class by it. A description with its own
// outline keeps it (and its own pictures, which the benchmark does not have: their
// elements draw with the white texture).
void GiveOutlines(Model& model) {
    const auto card = CardManifest(4);
    std::set<ManifestInfo*> done;
    model.ForEachElement([&](const std::shared_ptr<Element>& element) {
        ManifestInfo* manifest = element->Manifest().get();
        if (!manifest || !done.insert(manifest).second || manifest->FlatReconstruction) return;
        manifest->Representation = RepresentationType::FlatReconstruction;
        manifest->FlatReconstruction = card->FlatReconstruction;
        if (!manifest->Atlases) manifest->Atlases = card->Atlases;
        if (!manifest->BoundingBox) manifest->BoundingBox = card->BoundingBox;
    });
}

}  // namespace

LargeTable::LargeTable(bool build, int64_t elements, const TableMix& mix) {
    Log::Install(EmptyLogger::Instance());
    MaterialTemplates::RegisterClientTemplates();
    Physics::SetBackend(&_bullet);
    _storage->Add("cards", std::make_shared<Texture2D>(1024, 512), true);
    _resources = std::make_shared<ResourceManager>(nullptr, nullptr, nullptr, _storage, nullptr, nullptr);
    _meshes = std::make_unique<ElementMeshFactory>(nullptr, _resources, nullptr);
    _factory.Init();
    _scene->Factory = _meshes.get();
    _scene->Resources = _resources.get();
    _scene->Elements = &_factory;
    auto& model = Model::Instance();
    // Nothing of another benchmark's table stays.
    UnloadTable();
    model.SetMode(ModelMode::Game);
    _scene->Domain = &model;
    Prepare(elements, mix);
    LoadTable();
    GiveOutlines(model);

    // The generated table lies within x 0..width and z -depth..0; the camera frames it whole.
    const TableArea area = AreaFor(elements);
    const float scale = area.Width / 97.0f;
    _middle = Vec3(area.Width / 2, 0, -area.Depth / 2);
    _cameraObject = GameObject::Create("camera");
    _cameraObject->SetTag("MainCamera");
    _cameraObject->GetTransform().SetPosition(_middle + Vec3(0, 90 * scale, 0));
    _cameraObject->GetTransform().SetEulerAngles({90, 0, 0});
    _camera = _cameraObject->AddComponent<Camera>().get();
    _camera->SetFarClipPlane(500 * scale);
    // What the elements rest on.
    _surface = GameObject::Create("Table");
    _surface->SetLayer(Layers::Scene);
    _surface->GetTransform().SetPosition(_middle - Vec3(0, 0.5f, 0));
    _surface->AddComponent<BoxCollider>()->SetSize({200 * scale, 1, 200 * scale});
    if (!build) return;
    BuildScene();
    // The elements start and settle as on the screen (what lies in decks is hidden), so every
    // benchmark of the built table finds it as a frame of the client would.
    for (int i = 0; i < 10; ++i) Runtime::Instance().Advance(1.0f / 60);
}

LargeTable::~LargeTable() {
    ClearScene();
    Scene::Current().DestroyImmediate(_surface.get());
    Scene::Current().DestroyImmediate(_cameraObject.get());
    Runtime::Instance().Advance(0);
    Physics::SetBackend(nullptr);
    UnloadTable();
}

void LargeTable::BuildScene() {
    _registry.CreateFromModel();
    while (_registry.QueueSize() > 0) _registry.UpdateQueue(0);
}

void LargeTable::StartBuild() { _registry.CreateFromModel(); }

bool LargeTable::BuildBatch() {
    if (_registry.QueueSize() == 0) return false;
    _registry.UpdateQueue(0);
    return true;
}

void LargeTable::ClearScene(bool oldestFirst) {
    std::vector<std::shared_ptr<GameObject>> objects;
    for (GameObject* object : ElementObjects()) objects.push_back(object->shared_from_this());
    _registry.Clear();
    if (!oldestFirst) std::reverse(objects.begin(), objects.end());
    for (const auto& object : objects) Scene::Current().DestroyImmediate(object.get());
    Runtime::Instance().Advance(0);
}

Vec2 LargeTable::TableMiddleOnScreen() const {
    const Vec3 point = _camera->WorldToScreenPoint(_middle);
    return {point.x, point.y};
}

std::vector<GameObject*> LargeTable::ElementObjects() const {
    std::vector<GameObject*> objects;
    for (SceneElement* element : _registry.All())
        if (GameObject* object = element->GetGameObject()) objects.push_back(object);
    return objects;
}

}  // namespace cv::bench
