/*
 * Fills the cursor and icon slots with generated pictures, makes tinted copies of the cursor ones,
 * and keeps the current icon in step with its picture.
 */
#include "scene/view/LocalCursorScript.h"

#include "engine/content/Texture2D.h"

namespace cv {
namespace {
// The built-in pictures: plain white arrows and icons of the template's sizes (the looks are
// free on this client, which draws none of them).
constexpr int32_t CursorWidth = 32;
constexpr int32_t CursorHeight = 48;
constexpr int32_t IconSize = 24;

std::shared_ptr<Texture2D> Plain(int32_t width, int32_t height) {
    auto image = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    // A pixel is opaque where x <= y: in a 32 by 48 picture, row 0 has one opaque pixel and the
    // rows from 31 on are fully opaque.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) image->SetPixel(x, y, Vec4(1, 1, 1, x <= y ? 1.0f : 0.0f));
    return image;
}
}  // namespace

LocalCursorScript::LocalCursorScript() {
    for (auto& image : _cursors) image = Plain(CursorWidth, CursorHeight);
    for (auto& image : _icons) image = Plain(IconSize, IconSize);
}

void LocalCursorScript::Init(const Color& color) {
    const Vec4 tint(color.r, color.g, color.b, color.a);
    for (size_t i = 0; i < CursorImages; ++i) {
        // Reads the untinted original, so calling Init again with another colour does not build on
        // the earlier tint.
        const auto& source = _cursors[i];
        if (!source) {
            _tinted[i] = nullptr;
            continue;
        }
        auto copy = std::make_shared<Texture2D>(source->Width(), source->Height(), TextureFormat::RGBA32, false);
        for (int32_t y = 0; y < source->Height(); ++y)
            for (int32_t x = 0; x < source->Width(); ++x) {
                Vec4 p = source->GetPixel(x, y);
                // White at alpha 0.5 under an opaque red tint becomes (1, 0.5, 0.5, 0.5).
                copy->SetPixel(x, y, glm::mix(p, p * tint, p.a));
            }
        _tinted[i] = std::move(copy);
    }
}

void LocalCursorScript::SetIcon(LocalCursorIcon icon) {
    _icon = icon;
    auto index = static_cast<int32_t>(icon);
    // Icon values count from 1 and the array from 0: value 1 takes _icons[0], value 6 takes
    // _icons[5], and a value outside that range gives no image.
    _iconImage = index >= 1 && index <= static_cast<int32_t>(IconImages) ? _icons[index - 1] : nullptr;
}

}  // namespace cv
