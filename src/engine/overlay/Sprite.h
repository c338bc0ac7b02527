#pragma once
// A widget that shows one picture of a sprite atlas: a texture and the named rectangles cut
// from it. A filled sprite shows only part of its picture (radially or along an axis).
#include <map>
#include <memory>
#include <string>

#include "engine/overlay/Widget.h"

namespace cv {

class Texture2D;

struct SpriteFrame {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

struct SpriteAtlas {
    std::string Name;
    std::shared_ptr<Texture2D> Texture;
    std::map<std::string, SpriteFrame, std::less<>> Sprites;
};

class Sprite final : public Widget {
public:
    enum class Type : int32_t { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillDirection : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

    Sprite() = default;

    const std::shared_ptr<SpriteAtlas>& Atlas() const { return _atlas; }
    void SetAtlas(std::shared_ptr<SpriteAtlas> atlas) { _atlas = std::move(atlas); }
    const std::string& SpriteName() const { return _spriteName; }
    void SetSpriteName(std::string name) { _spriteName = std::move(name); }
    // The frame of the sprite in its atlas, or null when either is missing.
    const SpriteFrame* Frame() const;

    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillDirection GetFillDirection() const { return _fillDirection; }
    void SetFillDirection(FillDirection direction) { _fillDirection = direction; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // Sizes the widget to its frame's pixels; nothing without a frame.
    void MakePixelPerfect();

private:
    std::shared_ptr<SpriteAtlas> _atlas;
    std::string _spriteName;
    Type _type = Type::Simple;
    FillDirection _fillDirection = FillDirection::Radial360;
    float _fillAmount = 1;
};

}  // namespace cv
