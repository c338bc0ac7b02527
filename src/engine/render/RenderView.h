#pragma once
// What the renderer hands a back end, as plain data: one camera's view with the items it
// draws in order, and the immediate drawing of the GUI pass. The null back end keeps these
// records, so tests read exactly what a real back end would draw.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
class Texture2D;

struct DrawItem {
    std::shared_ptr<cv::Mesh> Mesh;
    std::shared_ptr<cv::Material> Material;
    Mat4 LocalToWorld{1};
    int32_t RenderQueue = 0;
    // Along the camera's forward, to the centre of the renderer's world bounds.
    float Depth = 0;
    // The renderer it came from; valid while the view is being drawn.
    const MeshRenderer* Renderer = nullptr;
};

struct DirectionalLight {
    // The way the light travels, a unit vector.
    Vec3 Direction{0, 0, 1};
    Vec4 Color{1, 1, 1, 1};
    float Intensity = 1;
};

struct RenderView {
    // Null for the screen.
    std::shared_ptr<RenderTexture> Target;
    int32_t Width = 0;
    int32_t Height = 0;
    CameraClearFlags ClearFlags = CameraClearFlags::SolidColor;
    Vec4 BackgroundColor{0, 0, 0, 1};
    Mat4 WorldToCamera{1};
    Mat4 Projection{1};
    Vec3 CameraPosition{0, 0, 0};
    RenderSettings Settings;
    std::vector<DirectionalLight> Lights;
    // In drawing order: by render queue; opaque ones near to far, blended ones far to near.
    std::vector<DrawItem> Items;
};

// A rectangle of the screen in pixels, from the top-left corner as the GUI pass counts.
struct ScreenRect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

// One immediate drawing: a box filled with a colour, or a texture tinted by it.
struct ScreenDraw {
    ScreenRect Rect;
    Vec4 Color{1, 1, 1, 1};
    std::shared_ptr<Texture2D> Texture;
    // Lower depths are drawn over higher ones.
    int32_t Depth = 0;
    // The part of the texture shown: left, top, right, bottom as fractions, rows from the top.
    Vec4 Uv{0, 0, 1, 1};
    // When set, nothing is drawn outside this rectangle of the screen.
    bool Clipped = false;
    ScreenRect Clip;
};

}  // namespace cv
