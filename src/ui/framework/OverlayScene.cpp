/*
 * Builds the overlay's object tree: one object that survives scene loads, with a relative and a
 * pixel-perfect root below it. MakeRoot gives each root its own camera and dialog container and
 * hands both back through reference parameters. Build then adds the notification stack, sets the
 * layer on the whole tree and attaches the controller and the helper.
 */
#include "ui/framework/OverlayScene.h"

#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/UICamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/framework/UIController.h"
#include "ui/notifications/NotificationTemplates.h"

namespace cv {
namespace {
void SetLayer(GameObject& object, int32_t layer) {
    object.SetLayer(layer);
    for (const auto& child : object.Children()) SetLayer(*child, layer);
}

std::shared_ptr<OverlayRoot> MakeRoot(GameObject& parent, const char* name, OverlayRoot::Scaling style, const char* tag,
                                      std::shared_ptr<UICamera>& camera, std::shared_ptr<GameObject>& container) {
    auto object = GameObject::Create(name, &parent);
    auto root = object->AddComponent<OverlayRoot>();
    root->SetStyle(style);
    root->SetMinimumHeight(OverlayScene::MinimumHeight);
    camera = GameObject::Create("Camera", object.get())->AddComponent<UICamera>();
    root->SetCamera(camera);
    container = GameObject::Create(tag, object.get());
    // This tag is what GuiBehaviourBase searches for when it needs a container, so the strings
    // have to match there.
    container->SetTag(tag);
    // Refreshed after style, minimum height and camera are set, so that it works with all three.
    root->Refresh();
    return root;
}
}  // namespace

OverlayScene OverlayScene::Build() {
    OverlayScene scene;
    scene.Object = GameObject::Create("Overlay");
    scene.Object->SetSurvivesSceneLoad(true);
    scene.RelativeRoot = MakeRoot(*scene.Object, "UI Root", OverlayRoot::Scaling::Relative, "RelativeDialogs",
                                  scene.RelativeCamera, scene.RelativeDialogs);
    scene.PerfectRoot = MakeRoot(*scene.Object, "UI Root (PixelPerfect)", OverlayRoot::Scaling::PixelPerfect,
                                 "PixelPerfectDialogs", scene.PerfectCamera, scene.PixelPerfectDialogs);
    scene.NotificationsParent = NotificationTemplates::BuildStack(*scene.PerfectRoot->GetGameObject());
    // Runs after both roots and the notification stack exist, since objects added later would be
    // missed. Windows made later take this layer from their container.
    SetLayer(*scene.Object, Layers::UI);
    scene.RelativeRoot->GetGameObject()->AddComponent<UIController>();
    auto helper = std::make_shared<OverlayUiHelper>();
    helper->UIRelativeCamera = scene.RelativeCamera;
    helper->UIRelativeRoot = scene.RelativeRoot;
    helper->UIPerfectCamera = scene.PerfectCamera;
    helper->UIPerfectRoot = scene.PerfectRoot;
    // Attached with its cameras and roots already filled in, so that they are present from the
    // moment it joins the object.
    scene.Object->AddComponent(helper);
    return scene;
}

}  // namespace cv
