#pragma once
// The component of the local cursor's object (template "scene/cursor/LocalCursor"): the six
// cursor images and six icon images of the template, the seat-coloured copies of the cursor
// images, the current state and icon, and the count and info texts. Nothing is drawn on this
// client; the pointer image's height is what other parts read.
#include <array>
#include <memory>
#include <string>

#include "core/color/Color.h"
#include "core/input/ILocalCursor.h"
#include "engine/scene/Component.h"

namespace cv {

class Texture2D;

class LocalCursorScript final : public Component {
public:
    // The cursor images: pointer, click, drag, can-drag, camera, move-from-hand.
    static constexpr size_t CursorImages = 6;
    // The icon images: lock, unlock, counter, cards, to-bottom, from-bottom.
    static constexpr size_t IconImages = 6;

    LocalCursorScript();

    // Makes the tinted copies: each pixel p becomes lerp(p, p x colour, p.alpha), so opaque
    // pixels take the full tint and transparent ones keep their colour.
    void Init(const Color& color);

    const std::shared_ptr<Texture2D>& CursorImage(size_t index) const { return _cursors[index]; }
    void SetCursorImage(size_t index, std::shared_ptr<Texture2D> image) { _cursors[index] = std::move(image); }
    const std::shared_ptr<Texture2D>& TintedImage(size_t index) const { return _tinted[index]; }
    const std::shared_ptr<Texture2D>& IconImage(size_t index) const { return _icons[index]; }
    const std::shared_ptr<Texture2D>& PointerImage() const { return _cursors[0]; }

    LocalCursorState State() const { return _state; }
    void SetState(LocalCursorState state) { _state = state; }
    LocalCursorIcon Icon() const { return _icon; }
    // The icon and its image (none for None).
    void SetIcon(LocalCursorIcon icon);
    const std::shared_ptr<Texture2D>& CurrentIconImage() const { return _iconImage; }

    std::string Count;
    std::string Info;
    std::string Info2;

private:
    std::array<std::shared_ptr<Texture2D>, CursorImages> _cursors;
    std::array<std::shared_ptr<Texture2D>, CursorImages> _tinted;
    std::array<std::shared_ptr<Texture2D>, IconImages> _icons;
    std::shared_ptr<Texture2D> _iconImage;
    LocalCursorState _state = LocalCursorState::Pointer;
    LocalCursorIcon _icon = LocalCursorIcon::None;
};

}  // namespace cv
