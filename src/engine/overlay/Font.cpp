/*
 * Loads a scalable face through FreeType, measures it and rasterises glyphs on demand into one
 * atlas. GetGlyph looks in the cache first, then sets the size, renders, finds a place on the
 * current shelf, uploads the pixels and stores the metrics. The sizes share one FreeType face, so
 * the metric getters and the rendering go through SetSize first. A full atlas is replaced, which
 * empties the cache and makes earlier glyph pointers invalid.
 */
#include "engine/overlay/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "base/Log.h"
#include "engine/content/ContentFolders.h"
#include "engine/content/Texture2D.h"

namespace cv {

struct Font::Face {
    FT_Library Library = nullptr;
    FT_Face Handle = nullptr;
    // The face belongs to the library, so it is released first; a handle left null by a failed
    // start is skipped.
    ~Face() {
        if (Handle) FT_Done_Face(Handle);
        if (Library) FT_Done_FreeType(Library);
    }
};

namespace {

constexpr int32_t MaxPixelSize = 512;
// Between glyphs in the atlas, so bilinear sampling never reads a neighbour.
constexpr int32_t Padding = 1;

// Valid sizes, up to 512, fit in the low 16 bits, so their keys cannot collide: code 65 at size 16
// gives 65 * 65536 + 16 = 4259856.
uint64_t Key(char32_t code, int32_t size) { return (static_cast<uint64_t>(code) << 16) | static_cast<uint32_t>(size); }

std::shared_ptr<Texture2D> NewAtlas() {
    auto atlas = std::make_shared<Texture2D>(Font::AtlasSize, Font::AtlasSize, TextureFormat::RGBA32, false, "font atlas");
    atlas->SetFilterMode(FilterMode::Bilinear);
    atlas->SetWrapMode(TextureWrapMode::Clamp);
    return atlas;
}

Font* LoadDefault(const char* file) {
    const std::string path = ContentFolders::StreamingAssetsPath() + "/fonts/" + file;
    std::string error;
    auto font = Font::FromFile(path, &error);
    if (!font) Log::Error("The font '{0}' cannot be read: {1}", path, error);
    // Kept for the process: labels may be drawn until the very end.
    return font.release();
}

}  // namespace

Font::Font(std::vector<uint8_t> bytes, std::unique_ptr<Face> face)
    : _bytes(std::move(bytes)), _face(std::move(face)), _atlas(NewAtlas()) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::unique_ptr<Font> {
        if (error) *error = why;
        return nullptr;
    };
    if (bytes.empty()) return fail("the face has no bytes");
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->Library) != 0) return fail("FreeType does not start");
    // FreeType reads the face from the bytes as long as it lives: the font keeps them.
    if (FT_New_Memory_Face(face->Library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face->Handle) != 0)
        return fail("FreeType cannot read the face");
    if (!FT_IS_SCALABLE(face->Handle)) return fail("the face is not scalable");
    // Moving the vector keeps its buffer in place, so the pointer FreeType holds stays valid.
    // _bytes is declared before _face and therefore outlives it on destruction.
    return std::unique_ptr<Font>(new Font(std::move(bytes), std::move(face)));
}

std::unique_ptr<Font> Font::FromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "the file cannot be opened";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), error);
}

Font* Font::Default() {
    // The static runs the load once, so a failed load is not tried again and later calls return
    // null too.
    static Font* font = LoadDefault("DejaVuSans.ttf");
    return font;
}

Font* Font::DefaultItalic() {
    static Font* font = LoadDefault("DejaVuSans-Oblique.ttf");
    return font ? font : Default();
}

bool Font::SetSize(int32_t pixelSize) {
    if (pixelSize < 1 || pixelSize > MaxPixelSize) return false;
    // _size starts at 0, outside the valid range, so the first valid call reaches FreeType.
    if (_size == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(_face->Handle, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    _size = pixelSize;
    return true;
}

float Font::Ascender(int32_t pixelSize) {
    if (!SetSize(pixelSize)) return 0;
    // FreeType gives scaled metrics in 64ths of a pixel: 1216 means 19 pixels.
    return static_cast<float>(_face->Handle->size->metrics.ascender) / 64.0f;
}

float Font::Descender(int32_t pixelSize) {
    if (!SetSize(pixelSize)) return 0;
    // FreeType counts upwards from the baseline, so a depth below it comes as a negative number
    // and is negated here.
    return -static_cast<float>(_face->Handle->size->metrics.descender) / 64.0f;
}

float Font::LineHeight(int32_t pixelSize) {
    if (!SetSize(pixelSize)) return 0;
    return static_cast<float>(_face->Handle->size->metrics.height) / 64.0f;
}

void Font::Reset() {
    _glyphs.clear();
    _atlas = NewAtlas();
    _shelfY = _shelfHeight = _shelfX = 0;
    ++_generation;
}

const Glyph* Font::GetGlyph(char32_t code, int32_t pixelSize) {
    const uint64_t key = Key(code, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
    if (!SetSize(pixelSize)) return nullptr;
    FT_Face face = _face->Handle;
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const auto width = static_cast<int32_t>(bitmap.width);
    const auto height = static_cast<int32_t>(bitmap.rows);
    if (width + 2 * Padding > AtlasSize || height + 2 * Padding > AtlasSize) return nullptr;

    // Shelf packing: glyphs go left to right on a shelf as tall as its tallest glyph.
    if (_shelfX + width + Padding > AtlasSize) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    // The rendered bitmap lives in the face, not in the atlas, so it survives the reset and
    // becomes the first glyph of the new atlas.
    if (_shelfY + height + 2 * Padding > AtlasSize) {
        Log::Debug("The font atlas is full; it starts afresh");
        Reset();
    }
    const int32_t x = _shelfX + Padding, y = _shelfY + Padding;
    // A blank glyph such as a space uploads nothing but still gets an entry, for its advance.
    if (width > 0 && height > 0) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
        for (int32_t row = 0; row < height; ++row) {
            // Rows are stepped by the pitch, which can differ from the width.
            const uint8_t* coverage = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            for (int32_t column = 0; column < width; ++column)
                rgba[(static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)) * 4 + 3] =
                    coverage[column];
        }
        _atlas->SetPixels32(x, y, width, height, rgba);
    }
    // On a fresh shelf a glyph 10 pixels wide takes columns 1 to 10 and leaves _shelfX at 11; the
    // next starts at 12, one empty column apart.
    _shelfX = x + width;
    _shelfHeight = std::max(_shelfHeight, height + 2 * Padding);

    Glyph glyph;
    glyph.Advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    glyph.Left = static_cast<float>(face->glyph->bitmap_left);
    glyph.Top = static_cast<float>(face->glyph->bitmap_top);
    glyph.Width = width;
    glyph.Height = height;
    const float size = AtlasSize;
    glyph.Uv = {x / size, y / size, (x + width) / size, (y + height) / size};
    // The map keeps its elements in place as it grows, so the pointer holds until Reset clears it.
    return &_glyphs.emplace(key, glyph).first->second;
}

}  // namespace cv
