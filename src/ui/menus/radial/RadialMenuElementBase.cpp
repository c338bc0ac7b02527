/*
 * Holds the angle arithmetic and the look shared by radial pieces, and passes selection on to the
 * outer ring if there is one. SetAngles fixes the arc and initializes the ring, SetSelect shows or
 * hides it, and ProcessSelection feeds it the pointer's angle. The strategy therefore has to be
 * set before SetAngles, and the segment selected before the pointer is processed.
 */
#include "ui/menus/radial/RadialMenuElementBase.h"

#include <cmath>

#include "engine/content/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace cv {

RadialMenuElementBase::~RadialMenuElementBase() = default;

float RadialMenuElementBase::WrapAngle360(float angle) {
    // An infinite angle would never leave the loops below, and NaN would pass through them
    // unchanged.
    if (!std::isfinite(angle)) return 0;
    // fmod first, so that a far angle needs no long loop; the loops then keep the rule exact.
    if (angle > 720 || angle < -360) angle = std::fmod(angle, 360.0f);
    while (angle > 360) angle -= 360;
    while (angle < 0) angle += 360;
    return angle;
}

bool RadialMenuElementBase::IsAngleBelong(float angle, float left, float right) {
    if (Approximately(left, right)) return true;
    // For an arc from 350 to 10, an angle of 355 becomes -5 and left becomes -10, so -10 <= -5 <
    // 10 holds; an angle of 5 needs no shift.
    if (left > right) {
        if (angle > left && angle <= 360) angle -= 360;
        left -= 360;
    }
    return left <= angle && angle < right;
}

void RadialMenuElementBase::SetTransform(const Vec3& localPosition, const Vec3& localRotation) {
    auto& transform = GetTransform();
    transform.SetLocalPosition(localPosition);
    transform.SetEulerAngles(localRotation);
    // Undoes the piece's rotation for the label, so the text reads level.
    if (auto label = Label.lock()) label->GetTransform().SetEulerAngles(Vec3(0, 0, 0));
    UpdateHighlight();
}

void RadialMenuElementBase::SetAngles(float angle, float offset) {
    Angle = WrapAngle360(angle);
    float left = WrapAngle360(angle - offset);
    float right = WrapAngle360(angle + offset);
    // Wrapping keeps 360 as it is, so an arc from 360 to 90 is stored as 0 to 90 and doesn't count
    // as crossing 0.
    if (Approximately(left, 360.0f)) left = 0;
    LeftAngle = left;
    RightAngle = right;
    if (Strategy) Strategy->Initialize(Angle, offset);
}

void RadialMenuElementBase::SetSelect(bool isActive) {
    // The ring is told only of changes, so repeated calls with the same state don't show or hide
    // it again. IsSelected must still hold the old state here.
    if (Strategy) {
        if (!IsSelected && isActive) Strategy->Show();
        if (IsSelected && !isActive) Strategy->Hide();
    }
    IsSelected = isActive;
    UpdateHighlight();
}

void RadialMenuElementBase::ProcessSelection(float angle) {
    if (Strategy) Strategy->Process(angle);
}

void RadialMenuElementBase::UpdateHighlight() {
    // The background turns black under orange content when selected, and white under grey content
    // otherwise.
    if (auto sprite = Sprite.lock()) sprite->SetColor(IsSelected ? Vec4(0, 0, 0, 1) : Vec4(1, 1, 1, 1));
    const Vec4& color = IsSelected ? SelectedColor : NormalColor;
    if (auto icon = Icon.lock()) icon->SetColor(color);
    if (auto label = Label.lock()) label->SetColor(color);
}

void RadialMenuElementBase::SetText(const std::string& text, int32_t fontSize) {
    if (auto label = Label.lock()) {
        label->SetFontSize(fontSize);
        label->SetText(text);
    }
}

void RadialMenuElementBase::SetIcon(const std::shared_ptr<Texture2D>& texture) {
    auto icon = Icon.lock();
    // Checked before the size is read, so a null texture is never dereferenced.
    if (!icon || !texture) return;
    icon->SetSize(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    icon->SetMainTexture(texture);
}

void RadialMenuElementBase::SetActive(bool active) { GetGameObject()->SetActive(active); }

std::string RadialMenuElementBase::LabelText() const {
    auto label = Label.lock();
    return label ? label->Text() : std::string();
}

}  // namespace cv
