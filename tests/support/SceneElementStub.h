#pragma once
// The scene object of an element as the element factory would make it for the overlay's
// tests: the element's view and scene element, active, with one mesh object under it (the
// view's mesh container) drawing `mesh` with a material of `picture`.
#include <memory>

#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "model/elements/Element.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"

namespace cv::test {

inline std::shared_ptr<SceneElement> SceneElementStub(const std::shared_ptr<Element>& element,
                                                      const std::shared_ptr<Mesh>& mesh,
                                                      const std::shared_ptr<Texture2D>& picture) {
    auto object = GameObject::Create("Piece");
    auto view = object->AddComponent<ElementView>();
    auto sceneElement = object->AddComponent<SceneElement>();
    // Without a scene the view builds nothing: the mesh is put in by hand below.
    sceneElement->InitElement(element, nullptr);
    object->SetActive(true);
    auto meshObject = GameObject::Create("Mesh", object.get());
    meshObject->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto material = std::make_shared<Material>();
    material->SetMainTexture(picture);
    meshObject->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    view->SetMeshContainer(&meshObject->GetTransform());
    return sceneElement;
}

}  // namespace cv::test
