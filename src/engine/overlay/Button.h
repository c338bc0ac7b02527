#pragma once
// A widget that acts when clicked: it dispatches its click signal, unless it is disabled.
// It is a hit target from the start. Its state (normal, hovered, pressed, disabled) shows on
// its target sprite (the sprite on its own object unless another is set): the state's colour,
// once state colours are set, and the state's picture, once state pictures are set (a state
// without a picture of its own shows the normal one). The normal sprite is the picture of
// the normal state, also without state pictures.
#include <memory>
#include <string>

#include "engine/input/IPointerHandler.h"
#include "engine/overlay/Widget.h"
#include "platform/compose/Signal.h"

namespace cv {

class Sprite;

class Button final : public Widget, public IPointerHandler {
public:
    Button() { SetHitTarget(true); }

    Signal<> OnClickSignal;

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool enabled);

    // The colours of the three states; once set, the widget takes the one of its state (at
    // once, and at every change of state). Until then its colour stays as it is set.
    const Vec4& DefaultColor() const { return _defaultColor; }
    const Vec4& HoverColor() const { return _hoverColor; }
    const Vec4& PressedColor() const { return _pressedColor; }
    void SetStateColors(const Vec4& normal, const Vec4& hover, const Vec4& pressed);

    const std::string& NormalSprite() const { return _normalSprite; }
    void SetNormalSprite(std::string name);
    // The pictures of the other states; an empty name shows the normal picture.
    void SetStateSprites(std::string hover, std::string pressed, std::string disabled = {});
    // The sprite that shows the state; null goes back to the one on the button's object.
    void SetStateTarget(const std::shared_ptr<Sprite>& target) { _target = target; }
    // The sprite that shows the state now, or null.
    std::shared_ptr<Sprite> StateTarget() const;

    void OnClick() override {
        if (_isEnabled) OnClickSignal.Dispatch();
    }
    void OnHover(bool isOver) override;
    void OnPress(bool isDown) override;

private:
    void ShowState();

    bool _isEnabled = true;
    bool _hovered = false;
    bool _pressed = false;
    bool _stateColors = false;
    bool _stateSprites = false;
    std::weak_ptr<Sprite> _target;
    std::string _hoverSprite, _pressedSprite, _disabledSprite;
    Vec4 _defaultColor{1, 1, 1, 1};
    Vec4 _hoverColor{1, 1, 1, 1};
    Vec4 _pressedColor{1, 1, 1, 1};
    std::string _normalSprite;
};

}  // namespace cv
