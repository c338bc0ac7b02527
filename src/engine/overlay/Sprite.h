#pragma once
// A widget that shows one picture of a sprite atlas: a texture and the named rectangles cut
// from it. A simple sprite stretches its picture over its rectangle; a sliced one keeps the
// picture's borders at their size and stretches the edges and the middle between them; a
// tiled one repeats the picture at its size; a filled one shows only part of its picture
// (radially or along an axis). The atlas is the one set, or else the atlas of the sprite's
// atlas name in the overlay's art (OverlayArt), looked up when it is drawn: a template names
// its atlas, which may be loaded after the template's copy is made.
#include <map>
#include <memory>
#include <string>

#include "engine/overlay/Widget.h"

namespace cv {

class Texture2D;

struct SpriteFrame {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    // The slicing borders in the frame's pixels (one pixel of the frame is one virtual pixel
    // of the overlay).
    int32_t BorderLeft = 0, BorderBottom = 0, BorderRight = 0, BorderTop = 0;
};

struct SpriteAtlas {
    std::string Name;
    std::shared_ptr<Texture2D> Texture;
    std::map<std::string, SpriteFrame, std::less<>> Sprites;
};

class Sprite final : public Widget {
public:
    enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillDirection : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

    Sprite() = default;

    // The atlas set, or else the overlay art's atlas of the atlas name; null without either.
    std::shared_ptr<SpriteAtlas> Atlas() const;
    void SetAtlas(std::shared_ptr<SpriteAtlas> atlas) { _atlas = std::move(atlas); }
    const std::string& AtlasName() const { return _atlasName; }
    void SetAtlasName(std::string name) { _atlasName = std::move(name); }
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
    std::string _atlasName;
    std::string _spriteName;
    Type _type = Type::Simple;
    FillDirection _fillDirection = FillDirection::Radial360;
    float _fillAmount = 1;
};

}  // namespace cv
