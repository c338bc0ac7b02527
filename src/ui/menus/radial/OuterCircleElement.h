#pragma once
// One sub-item of an outer ring: a number, a text with its hint, or a colour swatch.
#include <memory>
#include <string>

#include "ui/menus/radial/RadialMenuElementBase.h"

namespace cv {

class OuterCircleElement : public RadialMenuElementBase {
public:
    // Set in the template: the swatch of colour sub-items.
    std::weak_ptr<UITexture> OuterIcon;
    // Shown while the sub-item is active; empty for none.
    std::string Hint;

    void SetTransform(const Vec3& localPosition, const Vec3& localRotation) override;
    // Shows the swatch in the colour instead of the label.
    void SetOuterIcon(const std::shared_ptr<Texture2D>& icon, const Vec4& color);
};

}  // namespace cv
