/*
 * Assembles a table scene by running the build commands against one injector instead of starting
 * the whole application. The constructor first binds what the commands may ask for, then runs
 * them, has the table service load from the shared model, and hangs a red card under the scene
 * root. Later steps look up objects through the same injector, so the order matters.
 */
#include "gl/GlTableScene.h"

#include <gtest/gtest.h>

#include "app/AppElement.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/ResourceStorage.h"
#include "engine/content/ComponentKinds.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/TableService.h"
#include "model/Model.h"
#include "platform/compose/ContextKeys.h"
#include "scene/SceneBindings.h"
#include "scene/build/CreateSceneCameraCommand.h"
#include "scene/build/CreateSceneLightCommand.h"
#include "scene/build/CreateSceneRootCommand.h"
#include "scene/build/CreateScreenshotCameraCommand.h"
#include "scene/build/CreateTableCommand.h"

namespace cv::test {
namespace {

// A card of 6 by 9 lying face up, its face one red texture.
std::shared_ptr<GameObject> RedCard(GameObject& parent) {
    auto mesh = std::make_shared<Mesh>("card");
    EXPECT_TRUE(mesh->SetVertices({{-3, 0, -4.5f}, {-3, 0, 4.5f}, {3, 0, 4.5f}, {3, 0, -4.5f}}));
    EXPECT_TRUE(mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    // Both triangles wind so that their edges' cross product points to +y: for 0, 1, 2, (0,0,9) x
    // (6,0,9) = (0,54,0).
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
    mesh->RecalculateNormals();
    auto red = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    red->SetPixel(0, 0, {1, 0, 0, 1});
    auto material = std::make_shared<Material>("Corvana/Unlit Element Preview");
    material->SetMainTexture(red);
    auto card = GameObject::Create("card", &parent);
    card->GetTransform().SetLocalPosition({0, 0.05f, 0});
    card->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    card->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return card;
}

}  // namespace

GlTableScene::GlTableScene(bool withScreenshotCamera) : ContextView(GameObject::Create("AppContext")) {
    ComponentKinds::RegisterEngineKinds();
    SceneBindings::Provide();
    Injections.BindFactory<GameObject>([this](Injector&) { return ContextView; }, false, ContextKeys::CONTEXT_VIEW);
    // The model is a singleton, so the shared pointer gets a deleter that does nothing.
    Injections.BindValue(std::shared_ptr<Model>(&Model::Instance(), [](Model*) {}));
    Injections.BindValue<IResourceManager>(std::make_shared<ResourceManager>(
        nullptr, &Model::Instance(), nullptr, std::make_shared<ResourceStorage>(), nullptr,
        std::make_shared<ModelUnloadResourcesSignal>()));
    // This is the address of a member, valid only while this object lives.
    Scene->TableCamera = &TableCamera;
    Injections.BindValue<IGameScene>(Scene);
    Injector::Construct<CreateSceneRootCommand>(Injections)->Execute();
    Injector::Construct<CreateSceneLightCommand>(Injections)->Execute();
    Injector::Construct<CreateTableCommand>(Injections)->Execute();
    Injector::Construct<CreateSceneCameraCommand>(Injections)->Execute();
    if (withScreenshotCamera) Injector::Construct<CreateScreenshotCameraCommand>(Injections)->Execute();
    Injector::Construct<TableService>(Injections)->LoadFromModel();
    // The constructor binds no SCENE_ROOT itself, so this lookup has to follow the build commands.
    RedCard(*Injections.Get<GameObject>(AppElement::SCENE_ROOT));
}

// The body runs before the members are destroyed, so the objects go while the injector, the fake
// scene and the camera still exist. The cv:: is needed because the member Scene hides the class.
GlTableScene::~GlTableScene() { cv::Scene::Current().DestroyImmediate(ContextView.get()); }

}  // namespace cv::test
