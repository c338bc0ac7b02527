#pragma once
// The table scene facade (IGameScene): it owns the element registry, the camera model and
// the hover, selection and move state, passes on the scene's services, builds the scene from
// the model (one element a frame through the registry's queue) and, when the queue has run
// dry, hides what lies in hands and decks, lets round pieces settle, fits the camera limits to
// the content and announces the load. Its element operations (active elements, flip, lock,
// collision staging, the ground probe) are the ones menus, hot keys and controllers share.
// Made once by the container, which fills the injected fields and then
// calls InitGameScene. Main thread only.
#include <memory>
#include <vector>

#include "scene/IGameScene.h"
#include "scene/SceneSignals.h"

namespace cv {

class ElementHover;
class ElementSelection;
class GameElements;
class GameSceneLoadedSignal;
class GameTableView;
class IAnalytics;
class ILocalSettingsProvider;
class LoadChatLogSignal;
class LoadingDialogCloseSignal;
class NetworkCursors;
class QualityProbe;
class ResetCameraSignal;
class RestartTutorialSignal;
class SceneCamera;
class SceneLoadedSignal;
class SelectElementSignal;
class DeselectElementSignal;
class ElementsQueueCompleteSignal;
class CameraPresetService;

class GameScene final : public IGameScene {
public:
    GameScene();
    ~GameScene() override;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // Injected before InitGameScene; any may be missing, and what needs it then does nothing.
    IAnalytics* Analytics = nullptr;
    IRoutineRunner* RoutineRunnerService = nullptr;
    Model* Domain = nullptr;
    ElementMeshFactory* Meshes = nullptr;
    IElementFactory* Factory = nullptr;
    ISceneUtil* SceneUtil = nullptr;
    IAudioManager* Audio = nullptr;
    ILocalCursor* Cursor = nullptr;
    IResourceManager* Resources = nullptr;
    IInputManager* Input = nullptr;
    IMagneticManager* Magnets = nullptr;
    cv::TurnbasedManager* Turnbased = nullptr;
    std::shared_ptr<ILocalSettingsProvider> SettingsProvider;
    std::shared_ptr<GameSceneLoadedSignal> OnLoadSignal;
    std::shared_ptr<cv::SceneLoadedSignal> SceneLoadedSignal;
    std::shared_ptr<cv::LoadingDialogCloseSignal> LoadingDialogCloseSignal;
    std::shared_ptr<cv::RestartTutorialSignal> RestartTutorialSignal;
    std::shared_ptr<cv::LoadChatLogSignal> LoadChatLogSignal;
    std::shared_ptr<cv::ResetCameraSignal> ResetCameraSignal;
    std::shared_ptr<cv::SelectElementSignal> SelectElementSignal;
    std::shared_ptr<cv::DeselectElementSignal> DeselectElementSignal;
    // Puts the camera at the player's starting view when the scene starts.
    std::shared_ptr<CameraPresetService> CameraPresets;

    // The post-construction step and the clean-up.
    void InitGameScene();
    void Dispose();

    // IGameScene.
    IAudioManager* AudioManager() override { return Audio; }
    ILocalCursor* LocalCursor() override { return Cursor; }
    IRoutineRunner* RoutineRunner() override { return RoutineRunnerService; }
    IResourceManager* ResourceManager() override { return Resources; }
    void SetResourceManager(IResourceManager* resourceManager) override { Resources = resourceManager; }
    ElementMeshFactory* MeshFactory() override { return Meshes; }
    IElementFactory* ElementFactory() override { return Factory; }
    ISceneUtil* Util() override { return SceneUtil; }
    Model* DomainModel() override { return Domain; }
    IInputManager* InputManager() override { return Input; }
    // The surface table's stand-in element, while the table is a surface table.
    ISceneElementInfo* SurfaceElement() override;
    IMagneticManager* MagneticManager() override { return Magnets; }
    cv::TurnbasedManager* TurnbasedManager() override { return Turnbased; }
    IGameElements* Elements() override;
    GameElements& Registry() { return *_elements; }
    IPlayerCursors* Cursors() override;
    NetworkCursors& RemoteCursors() { return *_cursors; }
    ISceneCamera* Camera() override;
    IElementHover* Hover() override;
    IElementSelection* Selection() override;
    ElementMove* Move() override { return _move.get(); }
    ActivateSignal& OnActivate() override { return _onActivate; }
    DeactivateSignal& OnDeactivate() override { return _onDeactivate; }
    SceneElementEvent& OnElementAdded() override { return _onElementAdded; }
    SceneElementEvent& OnElementRemoved() override { return _onElementRemoved; }
    ElementsQueueCompleteSignal& OnElementsQueueComplete() override;
    bool IsActive() const override { return _isActive; }
    bool IsLoaded() const override { return _isLoaded; }
    bool DetailShown() const override { return _detailShown; }
    void SetDetailShown(bool shown) override { _detailShown = shown; }
    cv::LoadingStatus LoadingStatus() const override { return _loadingStatus; }
    void SetLoadingStatus(cv::LoadingStatus status) override { _loadingStatus = status; }

    void Start() override;
    void Stop() override;
    void LoadFromModel() override;
    void Clear() override;
    void TurnOffCamera() override;

    SceneElements CollectLayingOn(SceneElement& element, bool getAll) override;
    void FlipActive(SceneElement* target) override;
    void ChangeLockActive(bool doLock) override;
    void ChangeLock(bool doLock, const SceneElements& elements) override;
    void SwitchLockActive() override;
    void UpdateLockHovered() override;
    void SelectElement(SceneElement& element, const Vec4& color) override;
    void DeselectElement(SceneElement& element) override;
    ElementList GetActiveElements(const std::shared_ptr<Element>& targetElement) override;
    SceneElements GetActiveSceneElements(SceneElement* targetElement) override;
    float CheckGroundAtPoint(const Vec3& position, const Vec3& bounds) override;
    SceneElements& ElementsToCollide() override { return _elementsToCollide; }
    SceneElements CollectCollisionsToRotate(const SceneElements& elements, bool excludeInitial) override;
    SceneElements CollectCollisions(const SceneElements& elements, bool excludeInitial) override;
    SceneElements DispatchAndReturnCollisions() override;
    void DispatchCollisions() override;
    bool HasMovingElements() override;

private:
    void CompleteLoad();
    void RenderReadiness();
    void FitCameraLimits();
    // Stages what the scene utilities collect from the elements that allow the move or turn.
    template <class Collect>
    SceneElements Stage(const SceneElements& elements, bool (Element::*allow)(), Collect&& collect);

    std::unique_ptr<GameElements> _elements;
    std::unique_ptr<NetworkCursors> _cursors;
    std::unique_ptr<SceneCamera> _camera;
    std::unique_ptr<ElementHover> _hover;
    std::unique_ptr<ElementSelection> _selection;
    std::unique_ptr<ElementMove> _move;
    std::unique_ptr<QualityProbe> _qualityProbe;
    ActivateSignal _onActivate;
    DeactivateSignal _onDeactivate;
    SceneElementEvent _onElementAdded;
    SceneElementEvent _onElementRemoved;
    uint64_t _loadCompletion = 0;
    bool _isActive = false;
    bool _isLoaded = false;
    bool _detailShown = false;
    cv::LoadingStatus _loadingStatus = cv::LoadingStatus::Unknown;
    SceneElements _elementsToCollide;
};

}  // namespace cv
