/*
 * Builds the table or the surface from the model and fits fog and cameras to it. LoadFromModel
 * picks one of two paths: a surface turns fog on, a plain table turns it off and is scaled. Both
 * instantiate through the table view and end in UpdateCameras, which reads the resulting bounds,
 * gives them to the model and sets the camera's zoom and position limits. Between loads, a
 * listener on the scene camera thins the fog as its angle grows. The render settings are shared
 * state, so a later load overwrites them.
 */
#include "game/TableService.h"

#include <algorithm>
#include <string>

#include "app/AppElement.h"
#include "base/HexDigit.h"
#include "base/Log.h"
#include "core/resources/IResourceManager.h"
#include "core/screen/ScreenUtils.h"
#include "engine/content/TemplateAsset.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Rect.h"
#include "engine/scene/Templates.h"
#include "model/Model.h"
#include "model/elements/Table.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/camera/SceneCamera.h"
#include "scene/camera/SceneCameraView.h"
#include "scene/camera/ScreenshotCamera.h"
#include "scene/table/GameTableView.h"
#include "service/records/CameraSettings.h"
#include "service/records/ManifestInfo.h"

namespace cv {
namespace {
// The limits of the camera's ground position always reach at least this far out.
constexpr float PositionLimitReach = 10;
// Fog density taken away per unit of camera angle above the threshold: 20 units above it take away
// 0.002.
constexpr float FogAngleFactor = 0.0001f;

Vec3 ToVec3(const Vector3& v) { return {v.X, v.Y, v.Z}; }
}  // namespace

TableService::TableService(Injector& injector)
    : _sceneTableView(injector.Get<GameTableView>(AppElement::SCENE_TABLE_CONTAINER)),
      _gameScene(injector.Get<IGameScene>()),
      _sceneCameraView(injector.TryGet<ISceneCameraView>()),
      _screenshotCamera(injector.TryGet<ScreenshotCamera>()),
      _domainModel(injector.Get<Model>().get()),
      _resourceManager(injector.Get<IResourceManager>()) {}

// Null when the scene has no camera or has one of another type; callers must check.
SceneCamera* TableService::TableCamera() const { return dynamic_cast<SceneCamera*>(_gameScene->Camera()); }

// The shared pointer can outlast the view's engine object, so a destroyed view is treated as none.
SceneCameraView* TableService::CameraView() const {
    auto* view = dynamic_cast<SceneCameraView*>(_sceneCameraView.get());
    return view && !view->IsDestroyed() ? view : nullptr;
}

void TableService::LoadFromModel() {
    // Loading can run many times. Remembering the camera keeps a repeated load from adding a
    // second listener, while a new camera still gets its own.
    if (SceneCamera* camera = TableCamera(); camera && camera != _fogCamera) {
        _fogCamera = camera;
        // Weak, so that the camera's listener does not keep the service alive. The service itself
        // must be owned by a shared_ptr for this call to work.
        std::weak_ptr<TableService> self = shared_from_this();
        // The camera owns the listener, so it is alive whenever the listener runs.
        camera->OnCameraChanged().AddListener([self, camera] {
            if (auto service = self.lock()) service->CorrectFogDistance(*camera);
        });
    }
    Vec3 scale{1, 1, 1};
    if (const auto& table = _domainModel->Table()) scale = ToVec3(table->State()->Scale());
    // The first surface element found takes the place of the table, and the table's scale is then
    // not used. Elements without a manifest are passed over.
    auto surface = _domainModel->FindElement([](const std::shared_ptr<Element>& element) {
        return element->Manifest() && element->Manifest()->ElementType == GameElementType::Surfaces;
    });
    if (surface) LoadSurface(surface);
    else LoadTable(scale);
}

// The surface must have a manifest, which the search in LoadFromModel ensures. A surface without
// info is treated like one with an unreadable colour.
void TableService::LoadSurface(const std::shared_ptr<Element>& surface) {
    const auto& info = surface->Manifest()->SurfaceInfo;
    auto& settings = RenderSettings::Current();
    // A colour that cannot be read keeps the background and the fog colour as they are.
    if (auto color = GetFogColor(info ? info->FogColor : std::string())) {
        if (SceneCameraView* view = CameraView())
            if (Camera* camera = view->EngineCamera()) camera->SetBackgroundColor(*color);
        settings.FogColor = *color;
    }
    settings.Fog = true;
    settings.FogMode = FogMode::ExponentialSquared;
    // Starts again at full density; CorrectFogDistance lowers it from here at the next camera
    // change.
    settings.FogDensity = FogDensity;
    settings.FogStartDistance = MinFogDistance;
    settings.FogEndDistance = MaxFogDistance;
    // Has to come before UpdateCameras, which measures what the view now holds.
    _sceneTableView->InstantiateSurface(surface, _resourceManager);
    UpdateCameras();
}

void TableService::LoadTable(const Vec3& scale) {
    // With fog off, the camera listener returns early and leaves the density alone.
    RenderSettings::Current().Fog = false;
    const ObjectTemplate* tableTemplate = nullptr;
    // Declared out here to keep the asset alive until the view has instantiated the template,
    // since tableTemplate points into it.
    std::shared_ptr<TemplateAsset> asset;
    const auto& table = _domainModel->Table();
    const auto& prefab = table && table->Manifest() ? table->Manifest()->Prefab : nullptr;
    if (prefab) {
        // A named template that is not in the store does not fall back to the built-in one: the
        // load ends with the error below, and neither the scale nor the cameras are updated.
        asset = _resourceManager->Get<TemplateAsset>(prefab->Id);
        if (asset) tableTemplate = &asset->Root();
    } else {
        // A table that names no template stands on the built-in one, as a missing table does:
        // the pointer finds the table under the elements through its surface.
        Log::Debug("Creating default table.");
        tableTemplate = Templates::Get(DefaultTablePath);
    }
    if (!tableTemplate) {
        Log::Error("Couldn`t load table prefab from resources");
        return;
    }
    _sceneTableView->InstantiateTable(tableTemplate);
    // Applied after the table exists; it also updates the cameras, so this path needs no call of
    // its own.
    SetScale(scale);
}

void TableService::SetScale(const Vec3& scale) {
    const auto& table = _domainModel->Table();
    const auto& info = table && table->Manifest() ? table->Manifest()->TableInfo : nullptr;
    // The texture tiles unless the table's info names a scale mode other than Fill; a missing
    // table, manifest or info counts as Fill.
    const bool tileTexture = !table || !info || info->TableclothScaleMode == ScaleMode::Fill;
    _sceneTableView->SetScale(scale, tileTexture);
    UpdateCameras();
}

// Writes the scale to the model's table state alone; the view and the cameras are left as they
// are.
void TableService::UpdateManifest(const Vec3& scale) {
    const auto& table = _domainModel->Table();
    if (!table) {
        Log::Error("Table not found in domain model");
        return;
    }
    table->State()->SetScale(Vector3(scale.x, scale.y, scale.z));
}

void TableService::UpdateCameras() {
    // The table's box as built is what a peer's poses are checked against.
    const Bounds table = _sceneTableView->GetBounds();
    // Done ahead of the camera checks, so the model gets its bounds even where there is no camera
    // to set up.
    _domainModel->SetTableBounds({Vector3(table.Center.x, table.Center.y, table.Center.z),
                                  Vector3(table.Size().x, table.Size().y, table.Size().z)});
    SceneCamera* camera = TableCamera();
    SceneCameraView* view = CameraView();
    if (!camera || !view) return;
    const Bounds bounds = _sceneTableView->GetBounds();
    // Placed before the engine camera is checked, so the screenshot camera is fitted even if the
    // main view has none yet.
    if (_screenshotCamera)
        if (Camera* shot = _screenshotCamera->CurrentCamera()) ScreenUtils::SetPositionByFrustrum(*shot, bounds);
    Camera* engineCamera = view->EngineCamera();
    if (!engineCamera) return;
    const float distance = ScreenUtils::GetDistanceToFrustrum(*engineCamera, bounds);
    const float initial = view->InitialCameraDistance();
    // The farther the camera must back off to see the whole table, the smaller the lowest zoom: an
    // initial distance of 10 and a needed distance of 30 give 10 / 40 = 0.25, and a needed
    // distance of 0 gives 1.
    float zoomMin = initial / (distance + initial);
    // The setup's starting view holds the camera back; a view of zoom 0 or less (the default
    // one) would make the limits infinite, so it is left out.
    const auto zero = _domainModel->ZeroCamera();
    const bool zeroApplies = zero && _domainModel->Mode() != ModelMode::Setup && zero->Zoom > 0;
    // The starting view can raise the lowest zoom but not reduce it: 0.25 with a starting zoom of
    // 0.5 becomes 0.5, while a starting zoom of 0.1 leaves it at 0.25.
    if (zeroApplies) zoomMin = std::max(zoomMin, zero->Zoom);
    const Vec3 min = bounds.Min();
    const Vec3 max = bounds.Max();
    Rect limits{std::min(min.x, PositionLimitReach), std::min(min.z, PositionLimitReach),
                std::max(max.x, PositionLimitReach), std::max(max.z, PositionLimitReach)};
    if (zeroApplies) {
        // A closer starting view shrinks the limits: zoom 0.5 gives a factor of 0.5, zoom 0.25
        // gives 1 and leaves them unchanged, and a smaller zoom widens them.
        const float f = 0.25f / zero->Zoom;
        limits = {limits.X * f, limits.Y * f, limits.Width * f, limits.Height * f};
    }
    camera->Init(view->ANGLE_LIMIT_MIN(), view->ANGLE_LIMIT_MAX(), zoomMin, view->DEFAULT_ZOOM_LIMIT_MAX(),
                 view->ZOOM_WHEEL_STEPS(), limits);
}

// Computed from the full density each time, not from the current one, so repeated camera changes
// do not add up and lowering the angle brings the fog back.
void TableService::CorrectFogDistance(const SceneCamera& camera) {
    auto& settings = RenderSettings::Current();
    if (!settings.Fog) return;
    const float angle = camera.Angle();
    const float x = angle > FogAngleTreshold ? (angle - FogAngleTreshold) * FogAngleFactor : 0;
    // The clamp stops the reduction at the full density, so a steep angle ends at 0 and not below.
    settings.FogDensity = FogDensity - std::clamp(x, 0.0f, FogDensity);
}

std::optional<Vec4> TableService::GetFogColor(std::string_view text) {
    int channels[3];
    // Seven characters are the least that the loop below reads; anything after them is ignored.
    bool valid = text.size() >= 7;
    for (int i = 0; valid && i < 3; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        valid = high >= 0 && low >= 0;
        // Two digits make one channel: "80" gives 8 * 16 + 0 = 128. A bad digit ends the loop
        // through `valid`, and the unfinished channels are then not used.
        channels[i] = high * 16 + low;
    }
    if (!valid) {
        Log::Error("The surface's fog colour '" + std::string(text) + "' is not #RRGGBB: the background stays");
        return std::nullopt;
    }
    // Channels are scaled from 0..255 to 0..1, so 128 becomes about 0.502; alpha is fully opaque.
    return Vec4(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, 1);
}

}  // namespace cv
