/*
 * Keeps the phone screen's two switches in step with the table's locks. A switch change goes to
 * the scene's camera or element selection, and a lock reset announced by the camera comes back to
 * turn the rotation switch off. Registration attaches the listeners first and then sets the
 * switches from the current locks. The scene is looked up again at each use, so without a menu
 * service or a scene a change does nothing.
 */
#include "ui/hud/MobileGameScreenMediator.h"

#include "game/services/MenuService.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/camera/SceneCamera.h"
#include "scene/controllers/IElementSelection.h"

namespace cv {

MobileGameScreenMediator::MobileGameScreenMediator(Injector& injector)
    : GuiMediatorOf(injector), MenuService(injector.TryGet<cv::MenuService>()) {}

// Null when there is no menu service or scene, and also when the scene's camera is of another
// type, since the cast then fails.
SceneCamera* MobileGameScreenMediator::Camera() const {
    auto* scene = MenuService ? MenuService->GameScene() : nullptr;
    return scene ? dynamic_cast<SceneCamera*>(scene->Camera()) : nullptr;
}

void MobileGameScreenMediator::OnRegister() {
    GuiMediatorOf::OnRegister();
    auto& view = GetView();
    if (auto toggle = view.RotationToggle.lock()) {
        _rotation = toggle->OnChangeSignal.AddListener([this](bool on) {
            // Writing false makes the camera announce the reset, which comes back here: write
            // only a change.
            if (SceneCamera* camera = Camera(); camera && camera->LockRotation() != on) camera->SetLockRotation(on);
        });
    }
    if (auto toggle = view.SelectionToggle.lock()) {
        _selection = toggle->OnChangeSignal.AddListener([this](bool on) {
            auto* scene = MenuService ? MenuService->GameScene() : nullptr;
            if (auto* selection = scene ? scene->Selection() : nullptr) selection->SetLockSelection(on);
        });
    }
    // The camera is remembered because its reset listener must later come off this same object.
    if ((_followed = Camera())) {
        _reset = _followed->OnLockRotationReset().AddListener([this] {
            if (auto toggle = GetView().RotationToggle.lock(); toggle && toggle->Value()) toggle->SetValue(false);
        });
        if (auto toggle = view.RotationToggle.lock()) toggle->SetValue(_followed->LockRotation());
    }
    auto* scene = MenuService ? MenuService->GameScene() : nullptr;
    if (auto* selection = scene ? scene->Selection() : nullptr)
        if (auto toggle = view.SelectionToggle.lock()) toggle->SetValue(selection->LockSelection());
}

void MobileGameScreenMediator::OnRemove() {
    auto& view = GetView();
    if (auto toggle = view.RotationToggle.lock()) toggle->OnChangeSignal.RemoveListener(_rotation);
    if (auto toggle = view.SelectionToggle.lock()) toggle->OnChangeSignal.RemoveListener(_selection);
    // The remembered pointer is dereferenced only if it is still the scene's camera; after a scene
    // change it is just compared.
    if (_followed && _followed == Camera()) _followed->OnLockRotationReset().RemoveListener(_reset);
    GuiMediatorOf::OnRemove();
}

}  // namespace cv
