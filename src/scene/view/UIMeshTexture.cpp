/*
 * Feeds a fixed card outline into a widget's geometry. Each fill with a texture rebuilds the
 * widget's own three lists, appends them to the output and then lets the callback adjust the
 * output.
 */
#include "scene/view/UIMeshTexture.h"

#include <array>

namespace cv {
namespace {
// A 629 x 889 rectangle with corners of radius 30, from the right edge downwards and round.
constexpr std::array<Vec2, 40> CardOutline = {{
    {629, 858}, {629, 30}, {628, 26}, {626, 22}, {624, 18}, {623, 15}, {614, 6},   {611, 5},   {607, 3},   {603, 1},
    {599, 0},   {30, 0},   {26, 1},   {22, 3},   {18, 5},   {15, 6},   {6, 15},    {4, 19},    {2, 23},    {1, 26},
    {0, 30},    {0, 859},  {1, 863},  {3, 867},  {5, 871},  {6, 874},  {15, 883},  {19, 885},  {23, 887},  {26, 888},
    {30, 889},  {599, 889}, {603, 888}, {607, 886}, {611, 884}, {614, 883}, {623, 874}, {625, 870}, {627, 866}, {628, 863},
}};
// The centres of the pixels of a 630 x 890 picture.
constexpr float PictureWidth = 630;
constexpr float PictureHeight = 890;
}  // namespace

// These lists last until the next fill with a texture, which overwrites them.
void UIMeshTexture::SetMeshData(std::vector<Vec3> verts, std::vector<Vec2> uvs, std::vector<Color32> cols) {
    Vertices = std::move(verts);
    UVs = std::move(uvs);
    Colors = std::move(cols);
}

void UIMeshTexture::OnFill(std::vector<Vec3>& verts, std::vector<Vec2>& uvs, std::vector<Color32>& cols) {
    if (!_texture) return;
    Vertices.clear();
    UVs.clear();
    Colors.clear();
    for (const Vec2& point : CardOutline) {
        Vertices.emplace_back(point.x, point.y, 1.0f);
        // The half pixel moves the sample to a pixel's centre: x 0 gives 0.5 / 630 and x 629 gives
        // 629.5 / 630, so both stay inside the picture.
        UVs.emplace_back((point.x + 0.5f) / PictureWidth, (point.y + 0.5f) / PictureHeight);
        Colors.push_back(Color32{255, 255, 255, 255});
    }
    // Taken before appending, so the callback can tell this widget's vertices from those already
    // in the output.
    const size_t offset = verts.size();
    verts.insert(verts.end(), Vertices.begin(), Vertices.end());
    uvs.insert(uvs.end(), UVs.begin(), UVs.end());
    cols.insert(cols.end(), Colors.begin(), Colors.end());
    if (_onPostFill) _onPostFill(*this, offset, verts, uvs, cols);
}

}  // namespace cv
