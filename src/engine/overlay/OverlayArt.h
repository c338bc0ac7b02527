#pragma once
// The overlay's art: sprite atlases and single pictures by name, read from content bundles
// (the client's own "interface" bundle among its streaming assets). Sprites find their atlas
// here by its name (Sprite::AtlasName) when they are drawn; templates take pictures (help
// pictures, icon tables, the pointers of other players) from here when their copies are made.
//
// A bundle's atlases are its entries named "*.atlas.json":
//   {"Name": "Interface", "Texture": "interface",
//    "Sprites": {"DialogBackground": {"X": 2, "Y": 2, "Width": 96, "Height": 96,
//                                     "Border": [34, 34, 34, 34], "Picture": false}, ...}}
// "Texture" names the bundle's picture of the atlas; "Border" (left, bottom, right, top, in
// the frame's pixels) is the slicing of a sliced sprite; a frame marked "Picture" is also cut
// out as a picture of the sprite's name, for widgets that show whole textures. Every other
// picture of the bundle is a picture of its file name, decoded when first asked for. A frame
// that does not fit its texture, or a malformed entry, is left out with a logged error.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

namespace cv {

class ContentBundle;
class Texture2D;
struct SpriteAtlas;

class OverlayArt {
public:
    // The atlas the built-in templates name, and the built-in bundle's name.
    static constexpr std::string_view InterfaceAtlas = "Interface";
    static constexpr std::string_view BuiltInBundle = "interface";

    // Reads the bundle's atlases and keeps the bundle for its pictures; false (logged) when
    // it holds no atlas that reads.
    static bool Load(const std::shared_ptr<ContentBundle>& bundle);
    // Loads the built-in bundle from the streaming assets unless it is loaded already; false
    // (logged) when it cannot be read.
    static bool LoadBuiltIn();

    static void AddAtlas(std::shared_ptr<SpriteAtlas> atlas);
    // The atlas of that name, or null.
    static std::shared_ptr<SpriteAtlas> Atlas(std::string_view name);
    // The picture of that name, or null with a logged error.
    static std::shared_ptr<Texture2D> Picture(std::string_view name);

    // An atlas from its description and its texture (the cut-out pictures are not made here);
    // null, with `error` set, when the description does not read.
    static std::shared_ptr<SpriteAtlas> ReadAtlas(std::string_view description, std::shared_ptr<Texture2D> texture,
                                                  std::string* error = nullptr);

    // Forgets every atlas, picture and bundle: for tests.
    static void Reset();
};

}  // namespace cv
