#include "engine/overlay/UICamera.h"

#include "engine/input/PointerEventSystem.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"

namespace cv {
namespace {
Vec3 Origin(const UICamera* camera) {
    return camera && camera->GetGameObject() ? camera->GetTransform().Position() : Vec3(0);
}
Vec2 HalfScreen() { return {Screen::Width() * 0.5f, Screen::Height() * 0.5f}; }
}  // namespace

Vec3 UICamera::ScreenToWorldPoint(const UICamera* camera, const Vec3& screen) {
    Vec2 half = HalfScreen();
    return Origin(camera) + Vec3(screen.x - half.x, screen.y - half.y, screen.z);
}

Vec3 UICamera::WorldToScreenPoint(const UICamera* camera, const Vec3& world) {
    Vec2 half = HalfScreen();
    Vec3 offset = world - Origin(camera);
    return {offset.x + half.x, offset.y + half.y, offset.z};
}

Vec2 UICamera::LastEventPosition() { return PointerEventSystem::Instance().LastEventPosition(); }

int32_t UICamera::CurrentTouchId() { return PointerEventSystem::Instance().CurrentTouchId(); }

GameObject* UICamera::HoveredObject() { return PointerEventSystem::Instance().HoveredObject(); }

}  // namespace cv
