/*
 * Makes in code the templates that the scene commands copy by path, and registers the component
 * kinds some of them use. Geometry starts as vertex lists in MeshData, becomes a Mesh in Build,
 * and enters a template as a mesh filter entry beside a renderer entry. Component values are
 * written as text and read back by functions such as AddCamera when a component is added.
 * SceneTemplates::Register ties this together and has to run before a command looks up or copies
 * one of its paths.
 */
#include "scene/build/SceneTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Templates.h"
#include "scene/build/CreateSelectionFrameCommand.h"
#include "scene/camera/SceneCameraView.h"
#include "scene/camera/ScreenshotCamera.h"
#include "scene/view/RoomScript.h"

namespace cv {
namespace {

// Shared by Register and the room's walls, so the name that is registered and the name the walls
// ask for cannot drift apart.
constexpr const char* WallShader = "Corvana/Unlit Background";

// ---- Meshes -------------------------------------------------------------------------------

struct MeshData {
    // Vertices and UV run in parallel, one entry each per corner; Triangles holds indices into
    // them, three to a triangle.
    std::vector<Vec3> Vertices;
    std::vector<Vec2> UV;
    std::vector<int32_t> Triangles;
};

// One face around `center` facing along `normal`, `up` its half height and `halfWidth` its
// half width, wound clockwise seen from where it faces, its picture upright along `up`.
void AddFace(MeshData& data, const Vec3& center, const Vec3& normal, const Vec3& up, float halfWidth) {
    // Normalising drops the length of `up`, so the half width is exact. `normal` and `up` must not
    // be parallel: their cross product would be zero and could not be normalised. For a floor,
    // normal +y and up +z give right = +x.
    const Vec3 right = glm::normalize(glm::cross(normal, up)) * halfWidth;
    // Indices are offset by the corners already present, so several faces can share one MeshData:
    // the second face of a box starts at 4 and uses 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<int32_t>(data.Vertices.size());
    // The corners go bottom left, top left, top right, bottom right, and the picture coordinates
    // below follow the same order. Each face has its own four corners, so faces that meet at an
    // edge can keep separate normals.
    data.Vertices.insert(data.Vertices.end(),
                         {center - right - up, center - right + up, center + right + up, center + right - up});
    data.UV.insert(data.UV.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    data.Triangles.insert(data.Triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::shared_ptr<Mesh> Build(const std::string& name, const MeshData& data) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(data.Vertices);
    mesh->SetUV(data.UV);
    mesh->SetTriangles(data.Triangles);
    // Comes last because the normals are worked out from the positions and triangles set above.
    mesh->RecalculateNormals();
    return mesh;
}

// A face of `width` by `height` around the origin facing along `normal`; a floor's picture
// stands upright along +z, a wall's along +y.
std::shared_ptr<Mesh> Quad(const std::string& name, const Vec3& normal, float width, float height) {
    MeshData data;
    // A normal with a y part counts as a floor, since +y could not serve as its `up`. The 1 by 1
    // surface tile gets up = (0, 0, 0.5) and half width 0.5, so its corners lie at x and z = -0.5
    // and 0.5.
    AddFace(data, {0, 0, 0}, normal, normal.y != 0 ? Vec3(0, 0, height / 2) : Vec3(0, height / 2, 0), width / 2);
    return Build(name, data);
}

// A box of `size` with its top face at y = 0.
std::shared_ptr<Mesh> TopBox(const std::string& name, const Vec3& size) {
    MeshData data;
    const Vec3 h = size * 0.5f;
    // The centre sits half the height below the origin. For the default table, 120 by 2 by 80, h
    // is (60, 1, 40) and c is (0, -1, 0), so the top lies at y = 0 and the bottom at y = -2.
    const Vec3 c{0, -h.y, 0};
    AddFace(data, c + Vec3(0, h.y, 0), {0, 1, 0}, {0, 0, h.z}, h.x);
    AddFace(data, c - Vec3(0, h.y, 0), {0, -1, 0}, {0, 0, h.z}, h.x);
    // On the two x sides the width runs along z, hence h.z as the half width; the z sides below
    // take h.x.
    AddFace(data, c + Vec3(h.x, 0, 0), {1, 0, 0}, {0, h.y, 0}, h.z);
    AddFace(data, c - Vec3(h.x, 0, 0), {-1, 0, 0}, {0, h.y, 0}, h.z);
    AddFace(data, c + Vec3(0, 0, h.z), {0, 0, 1}, {0, h.y, 0}, h.x);
    AddFace(data, c - Vec3(0, 0, h.z), {0, 0, -1}, {0, h.y, 0}, h.x);
    return Build(name, data);
}

// A cloth of two greens in squares, so its tiling shows.
std::shared_ptr<Texture2D> Cloth() {
    constexpr int32_t Side = 16;
    auto texture = std::make_shared<Texture2D>(Side, Side, TextureFormat::RGB24, false, "table-cloth");
    // Squares of 8 pixels make a 2 by 2 check, which repeats without a seam. Pixel (9, 3) gives 1
    // + 0, odd, the darker green; pixel (9, 9) gives 1 + 1, even, the lighter one.
    for (int32_t y = 0; y < Side; ++y)
        for (int32_t x = 0; x < Side; ++x)
            texture->SetPixel(x, y, ((x / 8 + y / 8) % 2) ? Vec4(0.16f, 0.42f, 0.24f, 1) : Vec4(0.19f, 0.47f, 0.27f, 1));
    return texture;
}

// ---- Templates ----------------------------------------------------------------------------

ObjectTemplate Object(std::string name, std::vector<ComponentTemplate> components = {},
                      std::vector<ObjectTemplate> children = {}) {
    ObjectTemplate object;
    object.Name = std::move(name);
    object.Components = std::move(components);
    object.Children = std::move(children);
    return object;
}

// The mesh travels twice under the key "Mesh": its name as a text property and the mesh itself as
// an asset. The name is read before the pointer is moved away.
ComponentTemplate MeshOf(std::shared_ptr<Mesh> mesh) {
    ComponentTemplate filter{"MeshFilter", {{"Mesh", mesh->Name()}}};
    filter.Assets["Mesh"] = std::move(mesh);
    return filter;
}

// Without a texture the MainTexture key is left out of both maps rather than set to something
// empty.
ComponentTemplate Renderer(const std::string& shader, const std::string& color = "#FFFFFF",
                           std::shared_ptr<Texture2D> texture = nullptr) {
    ComponentTemplate renderer{"MeshRenderer", {{"Shader", shader}, {"Color", color}}};
    if (texture) {
        renderer.Properties["MainTexture"] = texture->Name();
        renderer.Assets["MainTexture"] = std::move(texture);
    }
    return renderer;
}

// A collider without a renderer, so the ground can be hit but not seen. It is 1 thick and centred
// at y = -0.5, which puts its top at y = 0, level with the default table's top, and it reaches
// 2000 units each way from the centre.
ObjectTemplate Surface() {
    return Object("SceneSurface", {{"BoxCollider", {{"Center", "0, -0.5, 0"}, {"Size", "4000, 1, 4000"}}}});
}

// A directional light shines by its rotation alone, so no position is set.
ObjectTemplate DirectionalLight() {
    ObjectTemplate light = Object("scene-light-directional", {{"Light", {{"Color", "#FFF4D6"}, {"Intensity", "1"}}}});
    light.EulerAngles = {50, -30, 0};
    return light;
}

// Takes the kind's name from the command, so the kind the command checks for is the one the
// template asks for.
ObjectTemplate SelectionFrame() {
    return Object("SelectionFrame", {{CreateSelectionFrameCommand::ViewKind, {}}});
}

// Nests SurfaceMount, AngleMount, ZoomMount and the camera, so that each mount moves whatever
// hangs below it.
ObjectTemplate CameraRig() {
    ObjectTemplate camera =
        Object("Camera", {{"Camera", {{"FieldOfView", "45"}, {"NearClipPlane", "0.3"}, {"FarClipPlane", "3000"}}}});
    camera.Tag = "MainCamera";
    // InitialCameraDistance above the zoom mount, looking down its -y.
    camera.Position = {0, 40, 0};
    camera.EulerAngles = {90, 0, 0};
    ObjectTemplate angle = Object("AngleMount", {}, {Object("ZoomMount", {}, {camera})});
    // The camera already looks straight down at 90 degrees, so the mount turns by the difference:
    // 50 - 90 = -40 leaves a pitch of 50, matching DEFAULT_ANGLE below. The camera turns with the
    // mount and keeps looking at it from 40 away, about 30.6 of that in height (40 * sin 50).
    angle.EulerAngles = {50 - 90, 0, 0};
    // The view's settings repeat the pose built above, so a change to the distance or the default
    // angle has to be made in both places. The two angle limits pass through int and reach the
    // view as whole degrees.
    return Object("SceneCamera",
                  {{"SceneCameraView",
                    {{"InitialCameraDistance", "40"},
                     {"ANGLE_LIMIT_MIN", std::to_string(static_cast<int>(SceneTemplates::RigAngleLimitMin))},
                     {"ANGLE_LIMIT_MAX", std::to_string(static_cast<int>(SceneTemplates::RigAngleLimitMax))},
                     {"ZOOM_WHEEL_STEPS", "10"},
                     {"DEFAULT_ANGLE", "50"},
                     {"DEFAULT_ANGLE_PREVIEW", "60"},
                     {"DEFAULT_ZOOM", "1"},
                     {"DEFAULT_ZOOM_LIMIT_MIN", "0.5"},
                     {"DEFAULT_ZOOM_LIMIT_MAX", "4.5"}}}},
                  {Object("SurfaceMount", {}, {angle})});
}

ObjectTemplate ScreenshotCameraObject() {
    ObjectTemplate shot = Object(
        "ScreenshotCamera",
        {{"Camera", {{"FieldOfView", "60"}, {"FarClipPlane", "3000"}, {"ClearFlags", "2"}, {"Background", "#2E2E33"}}},
         {"ScreenshotCamera", {{"Width", "512"}, {"Height", "512"}}}});
    // Straight above the origin and looking down. At this height a field of view of 60 degrees
    // spans 2 * 100 * tan 30, about 115 units at y = 0.
    shot.Position = {0, 100, 0};
    shot.EulerAngles = {90, 0, 0};
    return shot;
}

// One unit on each side, so the scale given to a copy is also its size.
ObjectTemplate SurfaceTile() {
    return Object("SurfaceTile", {MeshOf(Quad("surface-tile", {0, 1, 0}, 1, 1)), Renderer("Diffuse")});
}

ObjectTemplate DefaultTable() {
    // The collider's text below has to follow this size: a centre at y = -1 with a height of 2
    // covers the same box as the mesh.
    const Vec3 size{120, 2, 80};
    ObjectTemplate top = Object("mesh-top", {MeshOf(TopBox("table-top", size)), Renderer("Diffuse", "#FFFFFF", Cloth()),
                                             {"BoxCollider", {{"Center", "0, -1, 0"}, {"Size", "120, 2, 80"}}}});
    return Object("test-table", {}, {top});
}

// Four walls and a floor around the origin, with no ceiling. The room is 600 by 600.
ObjectTemplate NearSkybox() {
    constexpr float Half = 300;
    constexpr float Height = 300;
    constexpr float FloorDepth = 50;
    // `inwards` points into the room, because a face is wound to be seen from the side its normal
    // points to.
    auto wall = [&](const char* name, const Vec3& position, const Vec3& inwards, float width, float height) {
        ObjectTemplate object = Object(name, {MeshOf(Quad(std::string("room-") + name, inwards, width, height)),
                                              Renderer(WallShader)});
        object.Position = position;
        return object;
    };
    // 300 / 2 - 50 = 100, so the walls run from y = -50, where they meet the floor, up to y = 250.
    const float wallY = Height / 2 - FloorDepth;
    return Object("NearSkybox", {{"RoomScript", {}}},
                  {wall("Front", {0, wallY, Half}, {0, 0, -1}, 2 * Half, Height),
                   wall("Back", {0, wallY, -Half}, {0, 0, 1}, 2 * Half, Height),
                   wall("Right", {Half, wallY, 0}, {-1, 0, 0}, 2 * Half, Height),
                   wall("Left", {-Half, wallY, 0}, {1, 0, 0}, 2 * Half, Height),
                   wall("Floor", {0, -FloorDepth, 0}, {0, 1, 0}, 2 * Half, 2 * Half)});
}

// ---- Kinds --------------------------------------------------------------------------------

const PropertySpec FieldOfViewProperty{"FieldOfView", PropertyForm::Number, 1, 179};
// Each spec serves twice, for reading the value in AddCamera or AddLight and in the list given to
// RegisterKind, so the declared properties and the ones read stay the same.
const PropertySpec NearProperty{"NearClipPlane", PropertyForm::Number, 0.001};
const PropertySpec FarProperty{"FarClipPlane", PropertyForm::Number, 0.01};
// The flags are written as the enum's number, which AddCamera casts to CameraClearFlags.
const PropertySpec ClearFlagsProperty{"ClearFlags", PropertyForm::Integer, 1, 4};
const PropertySpec BackgroundProperty{"Background", PropertyForm::Color};
const PropertySpec DepthProperty{"Depth", PropertyForm::Number};
const PropertySpec LightColorProperty{"Color", PropertyForm::Color};
const PropertySpec IntensityProperty{"Intensity", PropertyForm::Number, 0, 8};

// The values are read before the component is added, so a read that throws leaves the object
// without a half-configured camera.
void AddCamera(GameObject& object, const ComponentTemplate& entry) {
    const auto fieldOfView = TemplateProperties::Number(entry, FieldOfViewProperty);
    const auto nearPlane = TemplateProperties::Number(entry, NearProperty);
    const auto farPlane = TemplateProperties::Number(entry, FarProperty);
    const auto clear = TemplateProperties::Integer(entry, ClearFlagsProperty);
    const auto background = TemplateProperties::Colour(entry, BackgroundProperty);
    const auto depth = TemplateProperties::Number(entry, DepthProperty);
    auto camera = object.AddComponent<Camera>();
    // The overlay's layer is drawn by its UI cameras, over the table.
    camera->SetCullingMask(Camera::EverythingMask & ~Layers::MaskOf(Layers::UI));
    // These tests ask whether the property was given, not what it is: a depth of 0 is still set,
    // and a property left out keeps the camera's own default.
    if (fieldOfView) camera->SetFieldOfView(*fieldOfView);
    if (nearPlane) camera->SetNearClipPlane(*nearPlane);
    if (farPlane) camera->SetFarClipPlane(*farPlane);
    if (clear) camera->SetClearFlags(static_cast<CameraClearFlags>(*clear));
    if (background) camera->SetBackgroundColor(*background);
    if (depth) camera->SetDepth(*depth);
}

// Works as AddCamera does: read first, then add, then set only what was given. An intensity of 0
// counts as given.
void AddLight(GameObject& object, const ComponentTemplate& entry) {
    const auto color = TemplateProperties::Colour(entry, LightColorProperty);
    const auto intensity = TemplateProperties::Number(entry, IntensityProperty);
    auto light = object.AddComponent<Light>();
    if (color) light->SetColor(*color);
    if (intensity) light->SetIntensity(*intensity);
}

}  // namespace

// Registers the wall shader and the kinds first, then the templates that refer to them by name.
// The kind of the selection frame's view is not named here; CreateSelectionFrameCommand checks for
// it when it runs.
void SceneTemplates::Register() {
    Shader::Register(WallShader, ShaderProgram::Unlit, Shader::BackgroundQueue);
    Templates::RegisterKind("Camera", AddCamera,
                            {FieldOfViewProperty, NearProperty, FarProperty, ClearFlagsProperty, BackgroundProperty,
                             DepthProperty});
    Templates::RegisterKind("Light", AddLight, {LightColorProperty, IntensityProperty});
    SceneCameraView::RegisterKind();
    ScreenshotCamera::RegisterKind();
    RoomScript::RegisterKind();

    // Each builder runs once per registration, and the template it returns holds the meshes and
    // the cloth texture made for it.
    Templates::Register(SurfacePath, Surface());
    Templates::Register(LightPath, DirectionalLight());
    Templates::Register(SelectionFramePath, SelectionFrame());
    Templates::Register(CameraPath, CameraRig());
    Templates::Register(ScreenshotCameraPath, ScreenshotCameraObject());
    Templates::Register(SurfaceTilePath, SurfaceTile());
    Templates::Register(DefaultTablePath, DefaultTable());
    Templates::Register(NearSkyboxPath, NearSkybox());
}

}  // namespace cv
