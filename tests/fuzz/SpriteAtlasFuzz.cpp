// Fuzz target of the sprite atlas reader: the input is the text of a "*.atlas.json" entry of a
// bundle, read against a texture of 64 x 32 pixels. A text that is refused says why; an atlas
// read holds only frames inside its texture with borders that fit their frames.
#include <memory>

#include "FuzzCheck.h"
#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/OverlayArt.h"
#include "engine/overlay/Sprite.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto texture = std::make_shared<Texture2D>(64, 32, TextureFormat::RGBA32, false);
    std::string error;
    const auto atlas = OverlayArt::ReadAtlas(fuzz::Text({data, size}), texture, &error);
    CV_FUZZ_CHECK(atlas || !error.empty(), "a refused atlas says why");
    if (!atlas) return 0;
    CV_FUZZ_CHECK(!atlas->Name.empty() && atlas->Texture == texture, "an atlas read has its name and texture");
    for (const auto& [name, frame] : atlas->Sprites) {
        CV_FUZZ_CHECK(frame.X >= 0 && frame.Y >= 0 && frame.Width > 0 && frame.Height > 0, "a frame has a size");
        CV_FUZZ_CHECK(frame.X + frame.Width <= 64 && frame.Y + frame.Height <= 32, "a frame lies inside its texture");
        CV_FUZZ_CHECK(frame.BorderLeft >= 0 && frame.BorderRight >= 0 && frame.BorderLeft + frame.BorderRight <= frame.Width,
                      "a frame's side borders fit it");
        CV_FUZZ_CHECK(frame.BorderBottom >= 0 && frame.BorderTop >= 0 && frame.BorderBottom + frame.BorderTop <= frame.Height,
                      "a frame's top and bottom borders fit it");
    }
    return 0;
}
