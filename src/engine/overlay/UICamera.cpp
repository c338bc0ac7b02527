/*
 * Maps between screen pixels and world units by shifting with the camera's position and half the
 * screen size, and keeps one shared list of enabled cameras that the enable and disable callbacks
 * maintain. The pointer queries hold no state here and pass straight to the pointer-event system.
 */
#include "engine/overlay/UICamera.h"

#include <algorithm>

#include "engine/input/PointerEventSystem.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace cv {
namespace {
// A camera without an object counts as one at the origin, just as a null one does.
Vec3 Origin(const UICamera* camera) {
    return camera && camera->GetGameObject() ? camera->GetTransform().Position() : Vec3(0);
}
Vec2 HalfScreen() { return {Screen::Width() * 0.5f, Screen::Height() * 0.5f}; }
}  // namespace

Vec3 UICamera::ScreenToWorldPoint(const UICamera* camera, const Vec3& screen) {
    Vec2 half = HalfScreen();
    // On a 1920 by 1080 screen with the camera at the origin, pixel (1000, 600) becomes world (40,
    // 60); the depth is only shifted by the camera's z.
    return Origin(camera) + Vec3(screen.x - half.x, screen.y - half.y, screen.z);
}

Vec3 UICamera::WorldToScreenPoint(const UICamera* camera, const Vec3& world) {
    Vec2 half = HalfScreen();
    Vec3 offset = world - Origin(camera);
    return {offset.x + half.x, offset.y + half.y, offset.z};
}

UICamera::UICamera() : _cullingMask(Layers::MaskOf(Layers::UI)) {}

namespace {
// Built at first use, so it exists before the first camera enters it.
std::vector<UICamera*>& EnabledCameras() {
    static std::vector<UICamera*> enabled;
    return enabled;
}
}  // namespace

const std::vector<UICamera*>& UICamera::AllEnabled() { return EnabledCameras(); }

void UICamera::OnEnable() { EnabledCameras().push_back(this); }

void UICamera::OnDisable() { std::erase(EnabledCameras(), this); }

Vec2 UICamera::LastEventPosition() { return PointerEventSystem::Instance().LastEventPosition(); }

int32_t UICamera::CurrentTouchId() { return PointerEventSystem::Instance().CurrentTouchId(); }

GameObject* UICamera::HoveredObject() { return PointerEventSystem::Instance().HoveredObject(); }

}  // namespace cv
