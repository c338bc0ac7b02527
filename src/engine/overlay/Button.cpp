/*
 * Keeps the enabled, hovered and pressed flags of a button and repaints from them. Every setter
 * and pointer notification stores its value first and then calls ShowState, which works out the
 * look afresh, so the order of the notifications does not matter.
 */
#include "engine/overlay/Button.h"

#include "engine/overlay/Sprite.h"
#include "engine/scene/GameObject.h"

namespace cv {

void Button::SetIsEnabled(bool enabled) {
    _isEnabled = enabled;
    ShowState();
}

void Button::SetStateColors(const Vec4& normal, const Vec4& hover, const Vec4& pressed) {
    _defaultColor = normal;
    _hoverColor = hover;
    _pressedColor = pressed;
    _stateColors = true;
    ShowState();
}

void Button::SetNormalSprite(std::string name) {
    _normalSprite = std::move(name);
    // With state pictures on, the new picture must go through ShowState, or a pressed button would
    // lose its pressed picture.
    if (_stateSprites) {
        ShowState();
    } else if (auto sprite = StateTarget()) {
        sprite->SetSpriteName(_normalSprite);
    }
}

void Button::SetStateSprites(std::string hover, std::string pressed, std::string disabled) {
    _hoverSprite = std::move(hover);
    _pressedSprite = std::move(pressed);
    _disabledSprite = std::move(disabled);
    // The picture the target shows now is the normal one unless one was named.
    if (_normalSprite.empty())
        if (auto sprite = StateTarget()) _normalSprite = sprite->SpriteName();
    _stateSprites = true;
    ShowState();
}

// The target is held weakly: once it is gone, the sprite on the button's own object takes over.
std::shared_ptr<Sprite> Button::StateTarget() const {
    if (auto target = _target.lock()) return target;
    auto* object = GetGameObject();
    return object ? object->GetComponent<Sprite>() : nullptr;
}

void Button::OnHover(bool isOver) {
    _hovered = isOver;
    ShowState();
}

void Button::OnPress(bool isDown) {
    _pressed = isDown;
    ShowState();
}

void Button::ShowState() {
    // Disabled beats pressed, and pressed beats hovered. The raw flags survive while disabled, so
    // enabling a button under the pointer shows it hovered at once.
    const bool pressed = _isEnabled && _pressed, hovered = _isEnabled && _hovered;
    const Vec4& color = pressed ? _pressedColor : hovered ? _hoverColor : _defaultColor;
    if (_stateColors) SetColor(color);
    if (!_stateColors && !_stateSprites) return;
    auto sprite = StateTarget();
    if (!sprite) return;
    // The sprite keeps its own alpha; only the widget itself takes the alpha of the state colour.
    if (_stateColors) sprite->SetColor(Vec4(Vec3(color), sprite->Alpha()));
    if (!_stateSprites) return;
    const std::string& state = !_isEnabled ? _disabledSprite : pressed ? _pressedSprite : hovered ? _hoverSprite : _normalSprite;
    sprite->SetSpriteName(state.empty() ? _normalSprite : state);
}

}  // namespace cv
