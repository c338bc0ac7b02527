/*
 * Turns an inner segment into place with a tween and reveals its content at the end. SetTransform
 * sets the position at once and starts the turn; the tween's completion leads to OnTurnEnded,
 * which shows the icon or label and moves it along the arc. OnDestroy cuts that path short.
 */
#include "ui/menus/radial/InnerCircleElement.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace cv {
namespace {
// Turns the widget's object about the centre (world space) by `degrees` round the forward
// axis, then stands it upright.
void TurnAbout(Component* widget, const Vec3& centre, float degrees) {
    if (!widget) return;
    auto& transform = widget->GetTransform();
    const float radians = degrees * 3.14159265f / 180.0f;
    const Vec3 offset = transform.Position() - centre;
    const float c = std::cos(radians), s = std::sin(radians);
    // A plain rotation in the xy plane: an offset of (10, 0) turned by 90 degrees becomes (0, 10),
    // and z is kept.
    transform.SetPosition(centre + Vec3(offset.x * c - offset.y * s, offset.x * s + offset.y * c, offset.z));
    transform.SetEulerAngles(Vec3(0, 0, 0));
}
}  // namespace

void InnerCircleElement::SetTransform(const Vec3& localPosition, const Vec3& localRotation) {
    auto& transform = GetTransform();
    transform.SetLocalPosition(localPosition);
    _targetRotation = WrapAngle360(localRotation.z);
    // A turn still running is stopped first, so two tweens don't drive the same rotation.
    if (_turn) _turn->Kill();
    _turn = Tween::Create(TurnDuration);
    _turn->Add(std::make_shared<TransformTweenProperty>(transform, TransformTweenProperty::Kind::LocalRotation,
                                                        EulerToQuat(localRotation)));
    // The segment owns the tween and the tween its handler; a strong pointer here would close a
    // cycle and keep the segment in memory.
    std::weak_ptr<InnerCircleElement> self = std::static_pointer_cast<InnerCircleElement>(shared_from_this());
    _turn->AddOnCompleteHandler([self](Tween&) {
        if (auto segment = self.lock(); segment && segment->_alive) segment->OnTurnEnded();
    });
    _turn->Play();
}

void InnerCircleElement::OnTurnEnded() {
    UpdateHighlight();
    const bool graphical = MenuElement && MenuElement->Representation() == MenuElementRepresentation::Graphical;
    auto icon = Icon.lock();
    auto label = Label.lock();
    if (icon && graphical) icon->GetGameObject()->SetActive(true);
    if (label && !graphical) label->GetGameObject()->SetActive(true);
    auto sprite = Sprite.lock();
    // Half the arc: a fill of 0.25 covers 90 degrees, so its middle is 0.25 * 180 = 45 degrees on.
    // Without a sprite the content stays put and is only set upright.
    const float turn = (sprite ? sprite->FillAmount() : 0) * 180;
    const Vec3 centre = GetTransform().Position();
    TurnAbout(label.get(), centre, turn);
    TurnAbout(icon.get(), centre, turn);
}

void InnerCircleElement::OnDestroy() {
    // Cleared before the kill, so a completion that arrives from here on does nothing.
    _alive = false;
    if (_turn) _turn->Kill();
    RadialMenuElementBase::OnDestroy();
}

}  // namespace cv
