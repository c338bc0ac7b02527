#pragma once
// A textured overlay widget whose geometry is an outline of vertices instead of a rectangle:
// the rounded outline of a card picture of 630 x 890 pixels. Its fill adds the outline's
// vertices, texture coordinates and colours to the widget's geometry; without a texture it
// adds nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/overlay/Widget.h"
#include "core/color/Color32.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class Texture2D;

class UIMeshTexture : public Widget {
public:
    // Runs after a fill with the widget, the output's vertex count before the fill, and the
    // three output lists.
    using PostFill = std::function<void(UIMeshTexture&, size_t offset, std::vector<Vec3>&, std::vector<Vec2>&,
                                        std::vector<Color32>&)>;

    UIMeshTexture() = default;

    const std::shared_ptr<Texture2D>& MainTexture() const { return _texture; }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { _texture = std::move(texture); }
    void SetOnPostFill(PostFill callback) { _onPostFill = std::move(callback); }

    std::vector<Vec3> Vertices;
    std::vector<Vec2> UVs;
    std::vector<Color32> Colors;

    virtual void SetMeshData(std::vector<Vec3> verts, std::vector<Vec2> uvs, std::vector<Color32> cols);
    // Every fill lays the card outline (white) into the three lists and appends them to the
    // output.
    virtual void OnFill(std::vector<Vec3>& verts, std::vector<Vec2>& uvs, std::vector<Color32>& cols);

private:
    std::shared_ptr<Texture2D> _texture;
    PostFill _onPostFill;
};

}  // namespace cv
