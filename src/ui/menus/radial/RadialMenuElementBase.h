#pragma once
// One piece of the radial menu: a segment of the inner ring or an item of an outer ring. It
// covers an arc of angles (degrees, counter-clockwise from the content area's +x axis, kept
// in 0 to 360), shows its item's label or icon and draws itself highlighted while selected.
// A segment of a complex item owns the strategy of its outer ring.
#include <memory>
#include <string>

#include "engine/overlay/Label.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/WidgetTween.h"
#include "engine/runtime/Behaviour.h"
#include "ui/menus/IMenuElement.h"
#include "ui/menus/radial/IRadialMenuElementStrategy.h"

namespace cv {

class Texture2D;

class RadialMenuElementBase : public Behaviour {
public:
    ~RadialMenuElementBase() override;

    bool IsSelected = false;
    float Angle = 0;
    std::shared_ptr<IMenuElement> MenuElement;
    // Set in the template; any may be missing.
    std::weak_ptr<cv::Label> Label;
    std::weak_ptr<WidgetTween> LabelTweener;
    std::weak_ptr<UITexture> Icon;
    std::weak_ptr<cv::Sprite> Sprite;
    float LeftAngle = 0;
    float RightAngle = 0;
    std::unique_ptr<IRadialMenuElementStrategy> Strategy;

    static constexpr Vec4 SelectedColor{238 / 255.0f, 121 / 255.0f, 29 / 255.0f, 1};
    static constexpr Vec4 NormalColor{204 / 255.0f, 204 / 255.0f, 204 / 255.0f, 1};

    virtual void SetTransform(const Vec3& localPosition, const Vec3& localRotation);
    virtual void SetAngles(float angle, float offset);
    virtual bool IsAngleBelong(float angle) const { return IsAngleBelong(angle, LeftAngle, RightAngle); }
    virtual void SetSelect(bool isActive);
    virtual void ProcessSelection(float angle);
    virtual void UpdateHighlight();

    void SetText(const std::string& text, int32_t fontSize);
    // The icon widget takes the texture's size; a null texture leaves the icon as it is.
    void SetIcon(const std::shared_ptr<Texture2D>& texture);
    void SetActive(bool active);
    int32_t GetOuterIndex() const { return Strategy ? Strategy->GetSelectedIndex() : -1; }
    RadialMenuElementBase* GetOuterElement() const { return Strategy ? Strategy->GetSelected() : nullptr; }
    Vec2 GetOuterAngleRange() const { return Strategy ? Strategy->GetAngleRange() : Vec2(0, 0); }
    std::string LabelText() const;

    // While above 360 subtract 360, while below 0 add 360 (360 itself stays).
    static float WrapAngle360(float angle);
    // Whether the angle lies in [left, right); an arc whose bounds meet is the full circle and
    // one with left above right crosses 0.
    static bool IsAngleBelong(float angle, float left, float right);
};

}  // namespace cv
