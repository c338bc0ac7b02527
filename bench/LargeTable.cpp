/*
 * Sets up the whole table for a benchmark and takes it down again. The constructor installs the
 * physics back end, loads the model, fills in missing outlines, then adds the camera and the
 * surface and, if asked, builds the scene and lets it settle. Model, scene, runtime and physics
 * back end are shared by the process, so two tables must not be alive at once.
 */
#include "LargeTable.h"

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

// The generated table lies within x 0..97 and z -53..0.
constexpr Vec3 TableMiddle{48, 0, -26};

// The card's outline, atlas and size for every description that has none: the element keeps
// its own kind, so the factory still picks its class by it.
void GiveOutlines(Model& model) {
    const auto card = CardManifest(4);
    std::set<ManifestInfo*> done;
    model.ForEachElement([&](const std::shared_ptr<Element>& element) {
        // Elements can share a manifest, so the set lets each one be handled once; elements
        // without a manifest are skipped.
        ManifestInfo* manifest = element->Manifest().get();
        if (!manifest || !done.insert(manifest).second) return;
        manifest->Representation = RepresentationType::FlatReconstruction;
        if (!manifest->FlatReconstruction) manifest->FlatReconstruction = card->FlatReconstruction;
        if (!manifest->Atlases) manifest->Atlases = card->Atlases;
        if (!manifest->BoundingBox) manifest->BoundingBox = card->BoundingBox;
    });
}

}  // namespace

LargeTable::LargeTable(bool build) {
    Log::Install(EmptyLogger::Instance());
    MaterialTemplates::RegisterClientTemplates();
    // The back end is a member handed over by address, so the destructor must detach it before the
    // members go.
    Physics::SetBackend(&_bullet);
    _storage->Add("cards", std::make_shared<Texture2D>(1024, 512), true);
    _resources = std::make_shared<ResourceManager>(nullptr, nullptr, nullptr, _storage, nullptr, nullptr);
    _meshes = std::make_unique<ElementMeshFactory>(nullptr, _resources, nullptr);
    _factory.Init();
    // The registry has held this scene's pointer since the members were initialised, so these
    // fields must be filled before the first build.
    _scene->Factory = _meshes.get();
    _scene->Resources = _resources.get();
    _scene->Elements = &_factory;
    auto& model = Model::Instance();
    model.SetMode(ModelMode::Game);
    _scene->Domain = &model;
    Prepare(Elements);
    LoadTable();
    // Runs after the load, which supplies the elements, and before the build, which makes meshes
    // from the outlines.
    GiveOutlines(model);

    _cameraObject = GameObject::Create("camera");
    _cameraObject->SetTag("MainCamera");
    _cameraObject->GetTransform().SetPosition(TableMiddle + Vec3(0, 90, 0));
    _cameraObject->GetTransform().SetEulerAngles({90, 0, 0});
    _camera = _cameraObject->AddComponent<Camera>().get();
    _camera->SetFarClipPlane(500);
    // What the elements rest on.
    _surface = GameObject::Create("Table");
    _surface->SetLayer(Layers::Scene);
    // Half a unit down with a height of 1 puts the top at y = 0; 200 by 200 around (48, -26)
    // covers x -52..148 and z -126..74.
    _surface->GetTransform().SetPosition(TableMiddle - Vec3(0, 0.5f, 0));
    _surface->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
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
    // Detached only after the objects with their colliders are destroyed and a last frame has run.
    Physics::SetBackend(nullptr);
    Model::Instance().ClearElements();
    Model::Instance().SetMode(ModelMode::Undefined);
    BaseTableAction::LastResponse.reset();
}

void LargeTable::BuildScene() {
    _registry.CreateFromModel();
    while (_registry.QueueSize() > 0) _registry.UpdateQueue(0);
}

void LargeTable::ClearScene() {
    // Strong references keep the objects alive once the registry is emptied, so they can still be
    // destroyed one by one, newest first.
    std::vector<std::shared_ptr<GameObject>> objects;
    for (SceneElement* element : _registry.All())
        if (auto object = element->GetGameObject()) objects.push_back(object->shared_from_this());
    _registry.Clear();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) Scene::Current().DestroyImmediate(it->get());
    Runtime::Instance().Advance(0);
}

Vec2 LargeTable::TableMiddleOnScreen() const {
    const Vec3 point = _camera->WorldToScreenPoint(TableMiddle);
    return {point.x, point.y};
}

}  // namespace cv::bench
