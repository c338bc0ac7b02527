/*
 * Places a sub-item of an outer ring directly, without a turn, and can swap its label for a
 * coloured swatch.
 */
#include "ui/menus/radial/OuterCircleElement.h"

#include "engine/content/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace cv {

void OuterCircleElement::SetTransform(const Vec3& localPosition, const Vec3& localRotation) {
    RadialMenuElementBase::SetTransform(localPosition, localRotation);
    // The label's tweener is switched off once the sub-item is placed.
    if (auto tween = LabelTweener.lock()) tween->SetEnabled(false);
}

void OuterCircleElement::SetOuterIcon(const std::shared_ptr<Texture2D>& icon, const Vec4& color) {
    if (auto swatch = OuterIcon.lock()) {
        if (icon) {
            swatch->SetSize(static_cast<float>(icon->Width()), static_cast<float>(icon->Height()));
            swatch->SetMainTexture(icon);
        }
        // Set with or without a texture; lacking one, the swatch keeps its size and texture and
        // only takes the colour.
        swatch->SetColor(color);
        // A texture 100 wide is thus drawn 70 wide.
        swatch->GetTransform().SetLocalScale(Vec3(0.7f, 0.7f, 0.7f));
        swatch->GetGameObject()->SetActive(true);
    }
    if (auto label = Label.lock()) label->GetGameObject()->SetActive(false);
}

}  // namespace cv
