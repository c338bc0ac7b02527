/*
 * Lets a separate touch area drive the bar: Start adds a relay component to the area's object,
 * which forwards to the bar, and OnDestroy removes it again. Bar and relay hold each other weakly,
 * so either may go first.
 */
#include "ui/framework/UIBetterScrollBar.h"

#include "engine/input/IPointerHandler.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace cv {
namespace {

// On the touch area: hands its presses and drags to the bar while the bar lives.
class ScrollBarTouchRelay final : public Component, public IPointerHandler {
public:
    explicit ScrollBarTouchRelay(std::weak_ptr<ScrollBar> bar) : _bar(std::move(bar)) {}
    void OnPress(bool isDown) override {
        if (auto bar = _bar.lock()) bar->OnPress(isDown);
    }
    void OnDrag(const Vec2& delta) override {
        if (auto bar = _bar.lock()) bar->OnDrag(delta);
    }

private:
    std::weak_ptr<ScrollBar> _bar;
};

// A hit-target widget counts as a collider as well as a physics one.
bool HasCollider(const GameObject& object) {
    for (const auto& widget : object.GetComponents<Widget>())
        if (widget->IsHitTarget()) return true;
    return static_cast<bool>(object.GetComponent<Collider>());
}

}  // namespace

void UIBetterScrollBar::Start() {
    ScrollBar::Start();
    auto listener = TouchListener.lock();
    GameObject* area = listener ? listener->GetGameObject() : nullptr;
    // On the bar's own object a relay would hand the bar its own presses a second time.
    if (!area || area == GetGameObject() || !HasCollider(*area)) return;
    auto self = std::static_pointer_cast<ScrollBar>(shared_from_this());
    _relay = area->AddComponent<ScrollBarTouchRelay>(self);
}

void UIBetterScrollBar::OnDestroy() {
    // A destroyed relay can still be locked while something owns it, hence the second test.
    if (auto relay = _relay.lock(); relay && !relay->IsDestroyed()) Scene::Current().Destroy(relay.get());
    ScrollBar::OnDestroy();
}

}  // namespace cv
