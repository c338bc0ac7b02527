/*
 * Keeps one process-wide store of atlases and pictures and fills it from content bundles. Load
 * picks out a bundle's atlas descriptions, has ReadAtlas check each against its texture, cuts out
 * the frames marked as pictures, and keeps the bundle so that Picture can search it later. Lookups
 * by name go to the store first; only pictures fall back to the bundles. Bad input costs as little
 * as possible: a bad frame loses one sprite, a bad description one atlas, and Load fails only when
 * no atlas is left.
 */
#include "engine/overlay/OverlayArt.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/ContentFolders.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/Sprite.h"

namespace cv {
namespace {

using json = nlohmann::json;

constexpr std::string_view AtlasSuffix = ".atlas.json";
// More frames than any atlas of ours holds; a description beyond it is refused.
constexpr size_t MaxFrames = 4096;

struct Art {
    // The transparent comparison (std::less<>) lets a string_view be looked up without building a
    // string.
    std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> Atlases;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> Pictures;
    // Names already reported as not found. It only silences repeated errors and does not stop a
    // later search.
    std::set<std::string, std::less<>> Missing;
    // Searched in the order they were loaded, so an earlier bundle wins when two hold the same
    // picture name.
    std::vector<std::shared_ptr<ContentBundle>> Bundles;
    bool BuiltIn = false;
};

Art& Held() {
    static Art art;
    return art;
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test guards the subtraction, which would wrap around for a text shorter than the
    // ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A whole number of the frame in 0..limit, or none.
std::optional<int32_t> Whole(const json& frame, const char* key, int64_t limit) {
    auto it = frame.find(key);
    // A key left out counts as 0, so a frame may omit X or Y; a missing Width or Height becomes 0,
    // which ReadFrame refuses.
    if (it == frame.end()) return 0;
    if (!it->is_number_integer()) return std::nullopt;
    const int64_t value = it->get<int64_t>();
    if (value < 0 || value > limit) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<SpriteFrame> ReadFrame(const json& frame, int32_t width, int32_t height) {
    if (!frame.is_object()) return std::nullopt;
    const auto x = Whole(frame, "X", width), y = Whole(frame, "Y", height);
    const auto w = Whole(frame, "Width", width), h = Whole(frame, "Height", height);
    // Each value fits the texture by itself, but the sums must fit too: in a texture 100 wide, X
    // 90 with Width 20 ends at 110 and is refused.
    if (!x || !y || !w || !h || *w == 0 || *h == 0 || *x + *w > width || *y + *h > height) return std::nullopt;
    SpriteFrame out{*x, *y, *w, *h};
    if (auto border = frame.find("Border"); border != frame.end()) {
        if (!border->is_array() || border->size() != 4) return std::nullopt;
        int32_t sides[4];
        for (size_t i = 0; i < 4; ++i) {
            const json& side = (*border)[i];
            // Even places are left and right, held to the frame's width; odd places are bottom and
            // top, held to its height.
            if (!side.is_number_integer() || side.get<int64_t>() < 0 || side.get<int64_t>() > (i % 2 ? *h : *w))
                return std::nullopt;
            sides[i] = static_cast<int32_t>(side.get<int64_t>());
        }
        // Opposite borders may meet but not overlap, so the middle part that slicing leaves is
        // never of negative size.
        if (sides[0] + sides[2] > *w || sides[1] + sides[3] > *h) return std::nullopt;
        out.BorderLeft = sides[0], out.BorderBottom = sides[1], out.BorderRight = sides[2], out.BorderTop = sides[3];
    }
    return out;
}

// The frame's pixels as a texture of its own.
std::shared_ptr<Texture2D> Cut(const Texture2D& atlas, const SpriteFrame& frame, const std::string& name) {
    // The copy below counts four bytes a pixel, so a texture with another number of channels gives
    // no picture.
    if (atlas.Channels() != 4) return nullptr;
    std::vector<uint8_t> block(static_cast<size_t>(frame.Width) * static_cast<size_t>(frame.Height) * 4);
    const auto& pixels = atlas.Pixels();
    const size_t row = static_cast<size_t>(frame.Width) * 4;
    for (int32_t y = 0; y < frame.Height; ++y) {
        // Byte offset of the frame's row in the atlas. With an atlas 256 wide and a frame at X 2,
        // Y 3, the first row starts at (3 * 256 + 2) * 4 = 3080.
        const size_t from = (static_cast<size_t>(frame.Y + y) * static_cast<size_t>(atlas.Width()) + static_cast<size_t>(frame.X)) * 4;
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(from), row, block.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    auto picture = std::make_shared<Texture2D>(frame.Width, frame.Height, TextureFormat::RGBA32, false, name);
    picture->SetWrapMode(TextureWrapMode::Clamp);
    picture->SetPixels32(0, 0, frame.Width, frame.Height, block);
    return picture;
}

}  // namespace

std::shared_ptr<SpriteAtlas> OverlayArt::ReadAtlas(std::string_view description, std::shared_ptr<Texture2D> texture,
                                                   std::string* error) {
    auto fail = [error](std::string why) -> std::shared_ptr<SpriteAtlas> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // The texture comes first because every frame is checked against its width and height.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return fail("the atlas has no texture");
    // Parsing without exceptions: malformed text yields a discarded value, which the next line
    // turns into an ordinary failure.
    const json root = json::parse(description.begin(), description.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("the description is no JSON object");
    auto name = root.find("Name");
    auto sprites = root.find("Sprites");
    if (name == root.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        return fail("the description names no atlas");
    if (sprites == root.end() || !sprites->is_object()) return fail("the description lists no sprites");
    if (sprites->size() > MaxFrames) return fail(Format("the description lists more than {0} sprites", MaxFrames));
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->Name = name->get<std::string>();
    atlas->Texture = std::move(texture);
    for (const auto& [sprite, frame] : sprites->items()) {
        auto read = ReadFrame(frame, atlas->Texture->Width(), atlas->Texture->Height());
        if (!read) {
            Log::Error(Format("The atlas {0} leaves out the sprite {1}: its frame does not fit", atlas->Name, sprite));
            continue;
        }
        atlas->Sprites.emplace(sprite, *read);
    }
    return atlas;
}

bool OverlayArt::Load(const std::shared_ptr<ContentBundle>& bundle) {
    if (!bundle) return false;
    Art& art = Held();
    bool any = false;
    for (const auto& entry : bundle->AssetNames()) {
        if (!EndsWith(entry, AtlasSuffix)) continue;
        auto text = bundle->LoadAsset<TextAsset>(entry);
        // Parsed here for the texture's name, which must be known before ReadAtlas can run;
        // ReadAtlas parses the text again by itself. A missing or malformed name leaves the
        // texture null, and ReadAtlas then reports it.
        const json root = text ? json::parse(text->Text(), nullptr, false) : json();
        const auto textureName = root.is_object() && root.contains("Texture") && root["Texture"].is_string()
                                     ? root["Texture"].get<std::string>()
                                     : std::string();
        auto texture = textureName.empty() ? nullptr : bundle->LoadAsset<Texture2D>(textureName);
        std::string error;
        auto atlas = text ? ReadAtlas(text->Text(), texture, &error) : nullptr;
        if (!atlas) {
            // ReadAtlas sets a reason whenever it fails, so an empty error means that the entry
            // itself did not load as text.
            Log::Error(Format("The atlas {0} cannot be read: {1}", entry, error.empty() ? std::string("no text") : error));
            continue;
        }
        // Sliced frames meet their neighbours' pixels at their edges only if sampled past them.
        atlas->Texture->SetWrapMode(TextureWrapMode::Clamp);
        // Indexing a constant object needs the key to exist. It does: ReadAtlas has accepted the
        // same text, and it requires "Sprites" to be an object.
        const json& sprites = root["Sprites"];
        // Runs over the sprites that were accepted, not those described, so Cut only sees frames
        // that lie inside the texture.
        for (const auto& [sprite, frame] : atlas->Sprites) {
            auto described = sprites.find(sprite);
            const bool picture = described != sprites.end() && described->is_object() && described->contains("Picture") &&
                                 (*described)["Picture"].is_boolean() && (*described)["Picture"].get<bool>();
            if (!picture) continue;
            if (auto cut = Cut(*atlas->Texture, frame, sprite)) art.Pictures[sprite] = std::move(cut);
        }
        // A later atlas of the same name replaces the earlier one; whoever still holds the old one
        // keeps it alive.
        art.Atlases[atlas->Name] = atlas;
        any = true;
    }
    if (!any) {
        Log::Error("The bundle holds no interface atlas that reads");
        return false;
    }
    art.Bundles.push_back(bundle);
    return true;
}

bool OverlayArt::LoadBuiltIn() {
    Art& art = Held();
    if (art.BuiltIn) return true;
    const std::string path = ContentFolders::StreamingAssetsPath() + "/bundles/" + std::string(BuiltInBundle) + ".unity3d";
    std::string error;
    auto bundle = ContentBundle::OpenFromFile(path, &error);
    if (!bundle) {
        Log::Error(Format("The interface art cannot be read from {0}: {1}", path, error));
        return false;
    }
    // Set only on success, so a failed load is tried again at the next call.
    art.BuiltIn = Load(bundle);
    return art.BuiltIn;
}

void OverlayArt::AddAtlas(std::shared_ptr<SpriteAtlas> atlas) {
    if (atlas) Held().Atlases[atlas->Name] = std::move(atlas);
}

std::shared_ptr<SpriteAtlas> OverlayArt::Atlas(std::string_view name) {
    const Art& art = Held();
    auto it = art.Atlases.find(name);
    return it == art.Atlases.end() ? nullptr : it->second;
}

// Looks among the pictures already cut or loaded, then through the bundles, and stores what it
// finds so that the next request is a plain lookup. A bundle that lists the name but cannot load
// it does not end the search. Since the bundles are searched before the missing names are
// consulted, a bundle loaded later can still supply a picture that was once reported missing.
std::shared_ptr<Texture2D> OverlayArt::Picture(std::string_view name) {
    Art& art = Held();
    if (auto it = art.Pictures.find(name); it != art.Pictures.end()) return it->second;
    for (const auto& bundle : art.Bundles)
        if (bundle->Contains(std::string(name)))
            if (auto picture = bundle->LoadAsset<Texture2D>(std::string(name))) {
                picture->SetWrapMode(TextureWrapMode::Clamp);
                art.Pictures.emplace(std::string(name), picture);
                return picture;
            }
    // Once a name: a template asks again for every copy it makes.
    if (art.Missing.emplace(name).second) Log::Error(Format("The interface art has no picture {0}", std::string(name)));
    return nullptr;
}

// Also clears the built-in mark, so LoadBuiltIn reads its bundle again afterwards.
void OverlayArt::Reset() { Held() = Art(); }

}  // namespace cv
