#pragma once
// Keeps the 3D scene in step with the model's elements and answers the player's general
// scene input. An element added while the table is open gets a placeholder, its resources,
// then its object, which falls onto the table; an element removed while its resources load
// is not created. A removed element loses its object. The controller hooks every object the
// scene adds into the view's input dispatch, places catalog drops, carries hand-panel drags
// onto the table, decides when a scene drag moves the camera, runs the creation queue each
// frame and answers the scene hot keys. Model events before the scene has loaded are
// ignored (the scene build makes those elements). Main thread only.
#include <memory>
#include <vector>

#include <functional>

#include "engine/scene/EngineMath.h"
#include "model/events/EventProcessor.h"
#include "scene/controllers/IElementDetail.h"
#include "platform/compose/Signal.h"

namespace cv {

class AbortSignal;
class AddCatalogElementSignal;
class ConfigureTableSignal;
class CreateSetupElementErrorSignal;
class DeselectElementSignal;
class Element;
class EventManager;
class ExceededRandomElementsNumberSignal;
class GameElements;
class IAnalytics;
class IAudioManager;
class IElementFactory;
class IGameScene;
class IInputDispatcher;
class IInputManager;
class IResourceManager;
class ISceneUtil;
class ISceneView;
class InputReciever;
class LoadElementErrorSignal;
class Model;
class SceneElement;
class ScreenManager;
class ShowElementDetailSignal;
class ShowElementHelpSignal;
class ShowElementsGlobalHelpSignal;
class ShowGameRulesSignal;
class ShowHelpDialogSignal;
class UpdateSkyboxSignal;
class CurrnetMovingElementsSignal;
class DomainElementAddedSignal;
class DomainElementRemovedSignal;
class SceneElementDragOutUISignal;
class SceneElementDragOverUISignal;
class SceneElementEnterUISignal;
class SceneMouseDownSignal;
class StartTransferElementToTableSignal;
class TransferElementToTableSignal;
class TriggerHandVisibilitySignal;
class UnzoomCameraToDefaultSignal;
class ZoomCameraToCursorSignal;
class ShowContextMenuSignal;

class SceneController : public EventProcessor,
                        public IElementDetail,
                        public std::enable_shared_from_this<SceneController> {
public:
    struct Dependencies {
        std::shared_ptr<IResourceManager> Resources;
        std::shared_ptr<ISceneView> SceneView;
        std::shared_ptr<IGameScene> GameScene;
        GameElements* Elements = nullptr;
        Model* DomainModel = nullptr;
        EventManager* Events = nullptr;
        IElementFactory* Factory = nullptr;
        IInputManager* Input = nullptr;
        IAudioManager* Audio = nullptr;
        ScreenManager* Screen = nullptr;
        ISceneUtil* Util = nullptr;
        IAnalytics* Analytics = nullptr;
        // Whether the camera is zoomed to the cursor (the camera controller's flag).
        std::function<bool()> CameraZoomed;
        std::shared_ptr<AddCatalogElementSignal> AddCatalogElement;
        std::shared_ptr<SceneElementEnterUISignal> SceneElementEnterUI;
        std::shared_ptr<SceneElementDragOverUISignal> SceneElementDragOverUI;
        std::shared_ptr<SceneElementDragOutUISignal> SceneElementDragOutUI;
        std::shared_ptr<LoadElementErrorSignal> LoadElementError;
        std::shared_ptr<CreateSetupElementErrorSignal> CreateSetupElementError;
        std::shared_ptr<ExceededRandomElementsNumberSignal> ExceededRandomElementsNumber;
        std::shared_ptr<SceneMouseDownSignal> SceneMouseDown;
        std::shared_ptr<CurrnetMovingElementsSignal> CurrnetMovingElements;
        std::shared_ptr<StartTransferElementToTableSignal> StartTransferElementToTable;
        std::shared_ptr<TransferElementToTableSignal> TransferElementToTable;
        std::shared_ptr<ShowElementDetailSignal> ShowElementDetail;
        std::shared_ptr<TriggerHandVisibilitySignal> TriggerHandVisibility;
        std::shared_ptr<ShowHelpDialogSignal> ShowHelpDialog;
        std::shared_ptr<ShowElementHelpSignal> ShowElementHelp;
        std::shared_ptr<ShowElementsGlobalHelpSignal> ShowElementsGlobalHelp;
        std::shared_ptr<ZoomCameraToCursorSignal> ZoomCameraToCursor;
        std::shared_ptr<UnzoomCameraToDefaultSignal> UnzoomCameraToDefault;
        std::shared_ptr<AbortSignal> Abort;
        std::shared_ptr<ShowGameRulesSignal> ShowGameRules;
        std::shared_ptr<DomainElementAddedSignal> DomainElementAdded;
        std::shared_ptr<DomainElementRemovedSignal> DomainElementRemoved;
        std::shared_ptr<UpdateSkyboxSignal> UpdateSkybox;
        std::shared_ptr<ConfigureTableSignal> ConfigureTable;
        std::shared_ptr<DeselectElementSignal> DeselectElement;
        std::shared_ptr<ShowContextMenuSignal> ShowContextMenu;
    };

    explicit SceneController(Dependencies dependencies);
    ~SceneController() override;
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    void Init();
    void Cleanup();
    bool Process(const std::shared_ptr<Event>& e) override;

    void ShowDetailForSelected(InputReciever* target) override;
    // Asks for the element's radial menu at the pointer: the element is selected (and the
    // local player's other selection dropped when it was not theirs); a locked board opens none.
    void ShowElementMenu(SceneElement* sceneElement);
    void TransferToTable();
    void AddElementRuntime(const std::shared_ptr<Element>& element);

    bool ProcessHandTransfer() const { return _processHandTransfer; }
    void SetProcessHandTransfer(bool value) { _processHandTransfer = value; }
    bool UnselectOnDropTransfer() const { return _unselectOnDropTransfer; }
    void SetUnselectOnDropTransfer(bool value) { _unselectOnDropTransfer = value; }

    // The scene view's per-frame work: the creation queue, then the hot keys.
    void HandleViewUpdate(float deltaTime);

private:
    void OnElementAdded(const std::shared_ptr<Element>& element);
    void HandleCatalogElementAdded(int32_t elementId, const Vec3& bounds);
    void HandleOnActivate();
    void HandleOnDeactivate();
    void ElementAddedHandler(const std::shared_ptr<SceneElement>& element);
    void ElementRemovedHandler(const std::shared_ptr<SceneElement>& element);
    void HandleViewOnPress(InputReciever* target, bool down);
    void HandleViewOnDragStart(InputReciever* target);
    void HandleViewOnDragEnd();
    void OnSceneElementOverUI(const std::vector<int32_t>& ids);
    void OnSceneElementOutUI(const std::vector<int32_t>& ids);
    void OnElementDragEnd();
    void ZoomToElement();
    void ShowElementHelpFor();
    void ClickSound();
    void RemovePlaceholder(int64_t elementId);

    Dependencies _d;
    std::shared_ptr<IInputDispatcher> _sceneEvents;
    bool _processHandTransfer = false;
    bool _unselectOnDropTransfer = false;
    bool _initialized = false;
    // Listener ids by signal, so Cleanup and deactivation remove exactly what was added.
    std::vector<std::pair<SignalBase*, ListenerId>> _standing;
    std::vector<std::pair<SignalBase*, ListenerId>> _active;
    // Keeps the signals of the standing listeners alive while listened to.
    std::vector<std::shared_ptr<void>> _held;
};

}  // namespace cv
