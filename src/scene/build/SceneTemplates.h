#pragma once
// The built-in object templates of the scene's scaffolding, which the build commands copy,
// and the component kinds they name: the ground plane, the directional light, the selection
// frame, the camera rig, the screenshot camera, the tile of a surface table, the default
// table and the room of skybox walls. The selection frame names the kind
// "SelectionFrameView", registered by the selection frame's own class.
//
// The rig's angle limits, [20, 90], contain its default angles (50, and 60 for the preview):
// the rig's constructor defaults, [0, 20], would clamp the default angle 50 to 20.
// Registered by SceneBindings::Provide; registering again changes nothing.
namespace cv {

class SceneTemplates {
public:
    static constexpr const char* SurfacePath = "scene/SceneSurface";
    static constexpr const char* LightPath = "scene/scene-light-directional";
    static constexpr const char* SelectionFramePath = "scene/selection/SelectionFrame";
    static constexpr const char* CameraPath = "scene/SceneCamera";
    static constexpr const char* ScreenshotCameraPath = "scene/screenshot/ScreenshotCamera";
    static constexpr const char* SurfaceTilePath = "scene/surface/SurfaceTile";
    static constexpr const char* DefaultTablePath = "---test/test-scene/test-table";
    static constexpr const char* NearSkyboxPath = "NearSkybox";

    static constexpr float RigAngleLimitMin = 20;
    static constexpr float RigAngleLimitMax = 90;

    // The kinds first, then the templates.
    static void Register();
};

}  // namespace cv
