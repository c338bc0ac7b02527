#pragma once
// Builds the table under the game's elements once the scene exists: the surface table when
// the model holds a surface element (with the surface's fog), else the table element's object
// template or the built-in default table, scaled by the table's state (without fog). It then
// fits the table camera's zoom and position limits and the screenshot camera to the table's
// bounds, thins the fog as the camera looks down more steeply, and applies and stores a table
// scale chosen in the table-size dialog. A singleton of the container. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"

namespace cv {

class Element;
class GameTableView;
class IGameScene;
class IResourceManager;
class ISceneCameraView;
class Injector;
class Model;
class SceneCamera;
class SceneCameraView;
class ScreenshotCamera;

class TableService final : public std::enable_shared_from_this<TableService> {
public:
    static constexpr float MinFogDistance = 120;
    static constexpr float MaxFogDistance = 200;
    static constexpr float FogAngleTreshold = 25;
    static constexpr float FogDensity = 0.0038f;
    static constexpr const char* DefaultTablePath = "---test/test-scene/test-table";

    explicit TableService(Injector& injector);

    void LoadFromModel();
    // Applies a table scale to the table object and fits the cameras again.
    void SetScale(const Vec3& scale);
    // Stores the scale in the table element's state; nothing is sent.
    void UpdateManifest(const Vec3& scale);

    // "#RRGGBB" as an opaque colour; none, logged, for a text too short or not hexadecimal.
    static std::optional<Vec4> GetFogColor(std::string_view text);

private:
    void LoadSurface(const std::shared_ptr<Element>& surface);
    void LoadTable(const Vec3& scale);
    void UpdateCameras();
    void CorrectFogDistance(const SceneCamera& camera);
    // The scene's camera model, when it is the table camera.
    SceneCamera* TableCamera() const;
    SceneCameraView* CameraView() const;

    std::shared_ptr<GameTableView> _sceneTableView;
    std::shared_ptr<IGameScene> _gameScene;
    std::shared_ptr<ISceneCameraView> _sceneCameraView;
    std::shared_ptr<ScreenshotCamera> _screenshotCamera;
    Model* _domainModel;
    std::shared_ptr<IResourceManager> _resourceManager;
    // The camera the fog follows, so it is listened to once; compared, never read.
    const SceneCamera* _fogCamera = nullptr;
};

}  // namespace cv
