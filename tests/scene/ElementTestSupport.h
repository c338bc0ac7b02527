#pragma once
// The scene element tests' table: the shared scene fixture with a card atlas in the store, the
// object of an element laid out as the element factory lays it out (with its visuals), sprites, atlases and
// element descriptions of the kinds the tests build, and the model's elements cleared at the end.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/input/InputReciever.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Mesh.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/elements/Element.h"
#include "platform/http/HttpWebClientFactory.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "scene/view/BagHighlightView.h"
#include "scene/view/BagHoverView.h"
#include "scene/view/BagSelectionView.h"
#include "scene/view/ElementHighlightView.h"
#include "scene/view/ElementHoverView.h"
#include "scene/view/ElementSelectionView.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"
#include "support/SceneFixture.h"

namespace cv::test {

inline Rectangle Sprite(int32_t x, int32_t y, int32_t width, int32_t height) {
    Rectangle r;
    r.X = x;
    r.Y = y;
    r.Width = width;
    r.Height = height;
    return r;
}

inline AtlasInfo Atlas(std::string textureId, std::vector<Rectangle> sprites, int32_t width = 1024,
                       int32_t height = 512) {
    AtlasInfo atlas;
    atlas.Width = width;
    atlas.Height = height;
    atlas.Resource = std::make_shared<ResourceInfo>();
    atlas.Resource->Id = std::move(textureId);
    atlas.Sprites = std::move(sprites);
    return atlas;
}

// Appends `count` atlases "<prefix>0", "<prefix>1", ... to the manifest, each a texture of
// `side` pixels square in the store unless its index is listed as missing.
inline void AddStoredAtlases(ManifestInfo& manifest, ResourceStorage& storage, const std::string& prefix, int count,
                             int32_t side = 1, const std::vector<int>& missing = {}) {
    if (!manifest.Atlases) manifest.Atlases.emplace();
    for (int i = 0; i < count; ++i) {
        AtlasInfo atlas;
        atlas.Resource = std::make_shared<ResourceInfo>();
        atlas.Resource->Id = prefix + std::to_string(i);
        manifest.Atlases->push_back(atlas);
        if (std::find(missing.begin(), missing.end(), i) == missing.end())
            storage.Add(atlas.Resource->Id,
                        std::make_shared<Texture2D>(side, side, TextureFormat::RGBA32, false, atlas.Resource->Id), false);
    }
}

// A flat element of the card atlas: 6 wide, 9 deep and 0.03 thick unless told otherwise.
inline std::shared_ptr<ManifestInfo> FlatManifest(GameElementType type, Vector3 box = {6, 9, 0.03f}) {
    auto manifest = std::make_shared<ManifestInfo>();
    manifest->ElementId = 7;
    manifest->ElementName = "Ace";
    manifest->ElementType = type;
    manifest->Representation = RepresentationType::FlatReconstruction;
    const auto atlas = Atlas("cards", {Sprite(10, 20, 100, 200), Sprite(200, 20, 100, 200), Sprite(400, 0, 40, 512)});
    manifest->Atlases = std::vector<AtlasInfo>{atlas, atlas};
    auto outline = std::make_shared<FlatReconstructionInfo>();
    outline->FrontVertices = {{0, 0}, {100, 0}, {100, 200}, {0, 200}};
    outline->FrontUVs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    outline->TotalElements = 10;
    outline->WhiteShare = 0.2f;
    manifest->FlatReconstruction = outline;
    manifest->FlatReconstruction2 = outline;
    manifest->BoundingBox = std::make_shared<Vector3>(box);
    manifest->BoundingBox2 = std::make_shared<Vector3>(2, 3, 0.05f);
    return manifest;
}

// The visuals of an element kind, as the factory picks them.
template <class Hover = ElementHoverView, class Selection = ElementSelectionView, class Highlight = ElementHighlightView>
struct Visuals {
    static void AddTo(GameObject& root) {
        root.AddComponent<Hover>();
        root.AddComponent<Selection>();
        root.AddComponent<Highlight>();
    }
};
using BagVisuals = Visuals<BagHoverView, BagSelectionView, BagHighlightView>;

inline std::shared_ptr<Mesh> Cube() {
    auto mesh = std::make_shared<Mesh>("cube");
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    mesh->SetVertices(corners);
    mesh->SetTriangles({0, 1, 2, 1, 3, 2});
    return mesh;
}

// A unit cube, and a die template: a cube drawn on its root, and, when asked, a box collider on a child.
inline ObjectTemplate DieTemplate(bool withCollider) {
    ObjectTemplate root;
    root.Name = "Die";
    root.Components = {{"MeshFilter", {{"Mesh", "cube"}}, {{"Mesh", Cube()}}}, {"MeshRenderer", {}}};
    if (withCollider) {
        ObjectTemplate shape;
        shape.Name = "shape";
        shape.Position = Vec3(0, 0.1f, 0);
        shape.Scale = Vec3(2, 2, 2);
        shape.Components = {{"BoxCollider", {{"Size", "0.5,0.5,0.5"}, {"Center", "0,0.25,0"}}}};
        root.Children = {shape};
    }
    return root;
}

// A die drawn from a template of the store.
inline std::shared_ptr<ManifestInfo> DieManifest(const std::string& templateId) {
    auto manifest = std::make_shared<ManifestInfo>();
    manifest->ElementName = "Die";
    manifest->ElementType = GameElementType::Dice;
    manifest->Representation = RepresentationType::Prefab;
    manifest->Prefab = std::make_shared<ResourceInfo>();
    manifest->Prefab->Id = templateId;
    return manifest;
}

// An element object as the factory makes it: the scene element, its view, its visuals and
// body on the root; "colliders-root" with "collider" and "verticalCollider", each with an
// input receiver of the element.
template <class T = SceneElement, class V = ElementView, class Looks = Visuals<>>
std::shared_ptr<GameObject> ElementObject(const std::string& name = "element") {
    auto root = GameObject::Create(name);
    root->AddComponent<Rigidbody>();
    root->AddComponent<V>();
    Looks::AddTo(*root);
    auto element = root->AddComponent<T>();
    auto colliders = GameObject::Create("colliders-root", root.get());
    auto collider = GameObject::Create("collider", colliders.get());
    auto receiver = collider->AddComponent<InputReciever>();
    receiver->SetSceneObject(element);
    element->SetInputReciever(receiver);
    auto vertical = GameObject::Create("verticalCollider", colliders.get());
    auto verticalReceiver = vertical->AddComponent<InputReciever>();
    verticalReceiver->SetSceneObject(element);
    element->SetVerticalInputReciever(verticalReceiver);
    return root;
}

class ElementFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        storage->Add("cards", std::make_shared<Texture2D>(1024, 512), false);
    }
    void TearDown() override {
        Model::Instance().ClearElements();
        SceneFixture::TearDown();
    }

    // An element of kind T with the description, in the model under `id`.
    template <class T>
    std::shared_ptr<T> DomainElement(std::shared_ptr<ManifestInfo> manifest, int32_t id = 1) {
        auto element = std::make_shared<T>();
        element->SetManifest(std::move(manifest));
        element->SetId(id);
        Model::Instance().AddElementInternal(element, nullptr);
        return element;
    }
    // The scene element of a new element object, set up with the domain element.
    template <class E = SceneElement, class V = ElementView, class Looks = Visuals<>>
    E* Build(const std::shared_ptr<Element>& domain, bool expectBuilt = true) {
        auto object =
            ElementObject<E, V, Looks>(domain && domain->Manifest() ? domain->Manifest()->ElementName : "element");
        objects.push_back(object);
        auto* element = object->template GetComponent<E>().get();
        EXPECT_EQ(expectBuilt, element->InitElement(domain, gameScene.get()));
        return element;
    }

    // A flat element of kind T and that type with a behaviour record, in the model under `id`.
    template <class T>
    std::shared_ptr<T> Domain(GameElementType type, int32_t id = 1) {
        auto element = DomainElement<T>(FlatManifest(type), id);
        element->SetBehaviour(std::make_shared<BehaviourInfo>());
        return element;
    }
    // The scene element built for the element, registered with the tests' scene facade.
    template <class E = SceneElement>
    E* Scene(const std::shared_ptr<Element>& element) {
        auto* scene = Build<E>(element);
        gameScene->Register(*scene);
        return scene;
    }

    // Commands that also call the web API (dealing, hands, decks) get a client of an address
    // nothing listens on; nothing is pumped, so no request leaves.
    static void UseUnpumpedWebApi() {
        Config::Instance().SetApiUrl("http://127.0.0.1:9/api/");
        HttpWebClientFactory::Install();
    }

    std::vector<std::shared_ptr<GameObject>> objects;
};

}  // namespace cv::test
