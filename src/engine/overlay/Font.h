#pragma once
// A typeface read with FreeType, and the glyphs it has drawn so far, kept in one atlas texture
// (white pixels whose alpha is the glyph's coverage, so a tint colours them). Glyphs are
// drawn once for each pixel size, on first use. When the atlas is full it starts afresh and
// counts up its generation: glyphs taken before then must be taken again. The client's
// faces come from the streaming-assets folder ("fonts/DejaVuSans.ttf" and its oblique
// face for italics); no system path is read. Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/EngineMath.h"

namespace cv {

class Texture2D;

struct Glyph {
    // Pixels to the next glyph's origin.
    float Advance = 0;
    // From the origin on the baseline to the bitmap's left and top edges (y upwards).
    float Left = 0;
    float Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    // Left, top, right, bottom of the bitmap in the atlas, as fractions (rows from the top).
    Vec4 Uv{0, 0, 0, 0};
};

class Font {
public:
    // The face in `bytes` (copied); null, with the reason in `error`, when FreeType cannot
    // read it.
    static std::unique_ptr<Font> FromBytes(std::vector<uint8_t> bytes, std::string* error = nullptr);
    static std::unique_ptr<Font> FromFile(const std::string& path, std::string* error = nullptr);
    // The client's regular and italic faces, read on first use from the streaming-assets
    // folder; null (logged once) when the file is missing or broken.
    static Font* Default();
    static Font* DefaultItalic();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph of a code point at a pixel size (1 to 512), drawn into the atlas on first
    // use; a code point the face lacks gives the face's missing-glyph box. Null only when
    // the glyph is larger than the atlas or FreeType fails.
    const Glyph* GetGlyph(char32_t code, int32_t pixelSize);
    // From the baseline up to the top of the tallest glyphs, and down to the lowest (as a
    // positive number), in pixels.
    float Ascender(int32_t pixelSize);
    float Descender(int32_t pixelSize);
    // From one baseline to the next.
    float LineHeight(int32_t pixelSize);

    const std::shared_ptr<Texture2D>& Atlas() const { return _atlas; }
    // Counts up each time the atlas starts afresh.
    uint64_t Generation() const { return _generation; }

    static constexpr int32_t AtlasSize = 1024;

private:
    struct Face;
    Font(std::vector<uint8_t> bytes, std::unique_ptr<Face> face);
    bool SetSize(int32_t pixelSize);
    void Reset();

    std::vector<uint8_t> _bytes;
    std::unique_ptr<Face> _face;
    std::shared_ptr<Texture2D> _atlas;
    std::unordered_map<uint64_t, Glyph> _glyphs;
    int32_t _size = 0;
    // The shelf being filled: its top row, its height and the next free column.
    int32_t _shelfY = 0, _shelfHeight = 0, _shelfX = 0;
    uint64_t _generation = 0;
};

}  // namespace cv
