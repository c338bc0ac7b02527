/*
 * Prepares the scene's services and controllers, sets the camera's starting pose and then requests
 * the elements. Each Execute calls the virtual InitGeneralControllers, whose overrides run the
 * shared list first and append the controllers of their mode. The request for elements comes last,
 * so the controllers are initialised before loading is asked for. The commands keep no state
 * besides the injector; everything else is looked up at the moment of use.
 */
#include "game/modes/InitSceneCommand.h"

#include <memory>

#include "app/AppElement.h"
#include "base/Log.h"
#include "core/IAnalytics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/ISceneUtil.h"
#include "scene/camera/ISceneCameraView.h"
#include "scene/camera/SceneCamera.h"
#include "scene/camera/SceneCameraController.h"
#include "scene/camera/SceneCameraView.h"
#include "scene/controllers/AfkDetectorController.h"
#include "scene/controllers/BagController.h"
#include "scene/controllers/CounterController.h"
#include "scene/controllers/DeckController.h"
#include "scene/controllers/ElementController.h"
#include "scene/controllers/ElementHoverController.h"
#include "scene/controllers/ElementSelectionController.h"
#include "scene/controllers/HiddenAreaController.h"
#include "scene/controllers/HiddenAreaHandController.h"
#include "scene/controllers/NetworkElementController.h"
#include "scene/controllers/SceneController.h"
#include "scene/cursors/NetworkCursorController.h"
#include "scene/elements/IElementFactory.h"
#include "scene/elements/SceneSurface.h"
#include "scene/view/ISceneView.h"
#include "scene/view/LocalCursorController.h"
#include "scene/view/SelectionFrameView.h"

namespace cv {

namespace {

template <class C>
void InitController(Injector& injector) {
    injector.Get<C>()->Init();
}

}  // namespace

// Only the two listed kinds are viewed from the lowest allowed angle. With minAngle 20 and
// defaultAngle 60, GameTables gives 20, while Boards or an empty model gives 60.
float InitSceneCommand::GetDefaultAngle(std::optional<GameElementType> firstElement, float minAngle, float defaultAngle) {
    if (!firstElement) return defaultAngle;
    switch (*firstElement) {
        case GameElementType::VerticalTokens:
        case GameElementType::GameTables: return minAngle;
        default: return defaultAngle;
    }
}

// An empty model does not get defaultZoom here, unlike the angle above. With defaultZoom 0.8, no
// element gives 0.25, Boards gives 0.45, and a kind without a case gives 0.8.
float InitSceneCommand::GetDefaultZoom(std::optional<GameElementType> firstElement, float defaultZoom) {
    if (!firstElement) return 0.25f;
    switch (*firstElement) {
        case GameElementType::VerticalTokens: return 1.5f;
        case GameElementType::Boards: return 0.45f;
        case GameElementType::GameTables: return 0.25f;
        default: return defaultZoom;
    }
}

void InitSceneCommand::CreateSceneElements() { _injector.Get<IGameScene>()->LoadFromModel(); }

void InitSceneCommand::InitGeneralControllers() {
    auto surface = _injector.Get<SceneSurface>(AppElement::SCENE_SURFACE);
    // The camera may be absent and is then handed on as null, whereas the surface is dereferenced
    // below and must exist.
    auto camera = _injector.TryGet<Camera>(AppElement::SCENE_CAMERA);
    auto root = _injector.Get<GameObject>(AppElement::SCENE_ROOT);
    _injector.Get<IElementFactory>()->Init();
    // Bare pointers are passed, so this call hands over no ownership; the surface, camera and root
    // must be kept alive elsewhere.
    _injector.Get<ISceneUtil>()->Init(surface.get(), camera.get(), root.get());
    surface->Init();
    _injector.Get<ISceneView>()->RegisterSceneSurface(*surface);
    // The selection frame's view is found by the selection controller until its kind binds it.
    if (auto frame = _injector.TryGet<SelectionFrameView>()) frame->Init();
    InitController<SceneController>(_injector);
    InitController<DeckController>(_injector);
    InitController<CounterController>(_injector);
    InitController<NetworkElementController>(_injector);
    InitController<SceneCameraController>(_injector);
    InitController<ElementSelectionController>(_injector);
    InitController<ElementController>(_injector);
    InitController<ElementHoverController>(_injector);
    InitController<NetworkCursorController>(_injector);
    InitController<LocalCursorController>(_injector);
    // Placed after the camera controller's Init and before the hidden area controllers, which are
    // therefore initialised with the camera already at its starting pose.
    CameraSetup();
    InitController<HiddenAreaController>(_injector);
    InitController<HiddenAreaHandController>(_injector);
}

// The cast gives null for a camera of another type as well as for no camera, so callers need a
// single test.
SceneCamera* InitSceneCommand::OwnCamera() { return dynamic_cast<SceneCamera*>(_injector.Get<IGameScene>()->Camera()); }

// The temporary shared pointer is gone on return: the result is borrowed and valid only while
// another owner, such as the container, holds the view.
SceneCameraView* InitSceneCommand::OwnCameraView() {
    return dynamic_cast<SceneCameraView*>(_injector.TryGet<ISceneCameraView>().get());
}

void InitSceneCommand::CameraSetup() {
    SceneCamera* camera = OwnCamera();
    SceneCameraView* view = OwnCameraView();
    if (!camera || !view) return;
    // The limits and wheel steps go in first, so the pose that follows is set on a camera that
    // already has its ranges.
    camera->Init(view->ANGLE_LIMIT_MIN(), view->ANGLE_LIMIT_MAX(), view->DEFAULT_ZOOM_LIMIT_MIN(),
                 view->DEFAULT_ZOOM_LIMIT_MAX(), view->ZOOM_WHEEL_STEPS(), view->DEFAULT_POSITION_LIMITS());
    camera->SetPosition(view->DEFAULT_POSITION());
    camera->SetAngle(view->DEFAULT_ANGLE());
    camera->SetRotation(view->DEFAULT_ROTATION());
    camera->SetZoom(view->DEFAULT_ZOOM());
}

void InitGameSceneCommand::Execute() {
    if (auto analytics = _injector.TryGet<IAnalytics>()) {
        analytics->GetTimer(false, "Client", "");
        analytics->GetTimer(true, "Scene", "");
    }
    Log::Debug("Initializing game scene");
    InitGeneralControllers();
    CreateSceneElements();
}

void InitGameSceneCommand::InitGeneralControllers() {
    // The qualified name calls the base version directly; an unqualified call would be virtual and
    // recurse without end.
    InitSceneCommand::InitGeneralControllers();
    InitController<BagController>(_injector);
    InitController<AfkDetectorController>(_injector);
}

void InitSetupSceneCommand::Execute() {
    Log::Debug("Initializing setup scene");
    InitGeneralControllers();
    CreateSceneElements();
}

// Setup takes the bag controller but not the idle detection, so a setup session is not watched for
// inactivity here.
void InitSetupSceneCommand::InitGeneralControllers() {
    InitSceneCommand::InitGeneralControllers();
    InitController<BagController>(_injector);
}

void InitPreviewSceneCommand::Execute() {
    Log::Debug("Initializing preview scene");
    InitGeneralControllers();
    // Must follow InitGeneralControllers, whose CameraSetup writes the standard pose and would
    // otherwise overwrite the preview's values.
    CameraPreviewFix();
    CreateSceneElements();
}

void InitPreviewSceneCommand::CameraPreviewFix() {
    SceneCamera* camera = OwnCamera();
    SceneCameraView* view = OwnCameraView();
    if (!camera || !view) return;
    std::optional<GameElementType> first;
    auto model = _injector.Get<Model>();
    // The predicate accepts everything, so this is the kind of the first element found. An empty
    // model leaves the optional unset, which gives the preview's default angle and a zoom of 0.25.
    // Rotation is not touched and stays as CameraSetup left it.
    if (auto element = model->FindElement([](const auto&) { return true; })) first = IGameScene::KindOf(element.get());
    camera->SetPosition(view->DEFAULT_POSITION_PREVIEW());
    camera->SetAngle(GetDefaultAngle(first, view->ANGLE_LIMIT_MIN(), view->DEFAULT_ANGLE_PREVIEW()));
    camera->SetZoom(GetDefaultZoom(first, view->DEFAULT_ZOOM_PREVIEW()));
}

}  // namespace cv
