#include "engine/overlay/Button.h"

#include "engine/overlay/Sprite.h"
#include "engine/scene/GameObject.h"

namespace cv {

void Button::SetStateColors(const Vec4& normal, const Vec4& hover, const Vec4& pressed) {
    _defaultColor = normal;
    _hoverColor = hover;
    _pressedColor = pressed;
    _stateColors = true;
    ShowState();
}

void Button::SetNormalSprite(std::string name) {
    _normalSprite = std::move(name);
    if (auto* object = GetGameObject())
        if (auto sprite = object->GetComponent<Sprite>()) sprite->SetSpriteName(_normalSprite);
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
    if (_stateColors) SetColor(_pressed ? _pressedColor : _hovered ? _hoverColor : _defaultColor);
}

}  // namespace cv
