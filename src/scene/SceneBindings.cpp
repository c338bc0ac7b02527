/*
 * Wires the table scene into the application's container. Provide registers templates at once and
 * hands BindingTables functions that bind signals, services and controllers when given an
 * AppContext. The factories pull their collaborators from the same container, so asking for one
 * object can build a chain of others. The IGameScene factory is the hub: it collects services,
 * fills a GameScene, hands it to the helpers that need it and then initialises it. Where two
 * objects need each other, one side receives the other through a setter or a lambda evaluated at
 * use, which keeps their factories from requesting each other endlessly.
 */
#include "scene/SceneBindings.h"

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "core/IRoutineRunner.h"
#include "core/audio/IAudioManager.h"
#include "core/input/IInputManager.h"
#include "core/resources/IResourceManager.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "core/screen/ScreenManager.h"
#include "model/Model.h"
#include "scene/ElementTemplates.h"
#include "scene/IGameScene.h"
#include "scene/SceneSignals.h"
#include "scene/build/SceneTemplates.h"
#include "scene/build/UpdateSkyboxCommand.h"
#include "scene/controllers/ElementHoverController.h"
#include "scene/controllers/ElementSelectionController.h"
#include "scene/elements/ElementFactory.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "scene/mesh/MaterialTemplates.h"
#include "scene/view/ISceneView.h"
#include "scene/view/LocalCursor.h"
#include "scene/view/LocalCursorController.h"
#include "scene/view/SelectionFrameView.h"
#include "core/IAnalytics.h"
#include "core/audio/AudioManager.h"
#include "core/input/ILocalCursor.h"
#include "core/settings/ILocalSettingsProvider.h"
#include "scene/GameScene.h"
#include "scene/SceneElementsTransfer.h"
#include "scene/SceneUrlTextureLoader.h"
#include "scene/SceneUtil.h"
#include "scene/elements/IElementFactory.h"
#include "app/WindowSignals.h"
#include "app/signals/SignalOf.h"
#include "model/events/EventManager.h"
#include "scene/GameElements.h"
#include "scene/controllers/AfkDetectorController.h"
#include "scene/controllers/BagController.h"
#include "scene/controllers/DeckController.h"
#include "scene/controllers/ElementController.h"
#include "scene/controllers/MagneticManager.h"
#include "scene/IMenuService.h"
#include "scene/controllers/SceneController.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "app/scene/ICameraPresetService.h"
#include "app/scene/ITableCamera.h"
#include "app/signals/SceneCameraSignals.h"
#include "core/IRoutineRunner.h"
#include "core/settings/Settings.h"
#include "scene/ICameraScrollSwitch.h"
#include "scene/camera/CameraPresetService.h"
#include "scene/camera/ISceneCameraView.h"
#include "scene/camera/SceneCameraController.h"
#include "app/scene/SceneProcessors.h"
#include "scene/IMenuService.h"
#include "scene/controllers/CounterController.h"
#include "scene/controllers/DeckController.h"
#include "scene/controllers/HiddenAreaController.h"
#include "scene/controllers/HiddenAreaHandController.h"
#include "scene/controllers/NetworkElementController.h"
#include "scene/controllers/TurnbasedManager.h"
#include "scene/cursors/NetworkCursor.h"
#include "scene/cursors/NetworkCursorController.h"
#include "scene/cursors/NetworkCursors.h"

namespace cv {

void SceneBindings::Provide() {
    // These four registrations take no context and run during the call itself. The bindings below
    // need an AppContext, so they are wrapped in lambdas and touch no container here. Code that
    // resolves something belongs inside such a lambda.
    MaterialTemplates::RegisterClientTemplates();
    SceneTemplates::Register();
    ElementTemplates::Register();
    NetworkCursor::Register();
    // A signal is bound as a singleton so that whoever dispatches it and whoever listens hold the
    // same object. With separate instances a dispatch would reach no listener.
    BindingTables::Provide("SceneCameraCreatedSignal",
                           [](AppContext& c) { c.Injections().BindSingleton<SceneCameraCreatedSignal>(); });
    BindingTables::Provide("SceneViewCreatedSignal",
                           [](AppContext& c) { c.Injections().BindSingleton<SceneViewCreatedSignal>(); });
    BindingTables::Provide("UpdateSkyboxSignal -> UpdateSkyboxCommand", [](AppContext& c) {
        // This goes to the command map and not to the injections: the signal is tied to a command,
        // while SceneController is handed the same signal type as one of its dependencies.
        c.Commands().Bind<UpdateSkyboxSignal>().To<UpdateSkyboxCommand>();
    });
    BindingTables::Provide("ISceneUtil -> SceneUtil", [](AppContext& c) {
        // The utilities are built without a scene. The IGameScene factory resolves ISceneUtil
        // first and then passes itself in through SetGameScene; resolving IGameScene here would
        // make the two factories call each other.
        c.Injections().BindFactory<ISceneUtil>(
            [](Injector& injector) {
                // The container's one manager: it outlives the utilities, which keep a plain pointer.
                auto resources = injector.TryGet<ResourceManager>();
                auto input = injector.TryGet<IInputManager>();
                // The model, input and resources go in as plain pointers, which do not keep their
                // objects alive; only the signal is passed as a shared pointer. The local shared
                // pointers end with this factory, so the container has to go on holding those
                // services.
                return std::make_shared<SceneUtil>(injector.Get<Model>().get(), nullptr, input.get(), resources.get(),
                                                   injector.TryGet<ShowElementActionsSignal>());
            },
            true);
        // The interface's pictures by URL come through the same utilities.
        c.Injections().BindFactory<IUrlTextureLoader>(
            [](Injector& injector) { return std::make_shared<SceneUrlTextureLoader>(injector.Get<ISceneUtil>()); }, true);
    });
    BindingTables::Provide("IGameScene -> GameScene", [](AppContext& c) {
        // Whatever this factory resolves is built while the scene itself is still being made, so
        // none of those factories may ask for IGameScene in turn. SceneUtil, LocalCursor,
        // MagneticManager and CameraPresetService keep to this and get the scene through
        // SetGameScene. A new dependency that needs the scene has to follow the same pattern.
        c.Injections().BindFactory<IGameScene>(
            [](Injector& injector) {
                auto scene = std::make_shared<GameScene>();
                // Services the container does not hold yet (the element factory, the local
                // cursor) stay empty, and what needs them does nothing.
                scene->Analytics = injector.TryGet<IAnalytics>().get();
                // Calling get() on the temporary shared pointer leaves the scene with a plain
                // pointer and no share in the ownership. This holds for the other services taken
                // this way, so each must be kept alive by the container for as long as the scene
                // uses it.
                scene->RoutineRunnerService = injector.TryGet<IRoutineRunner>().get();
                scene->Domain = injector.Get<Model>().get();
                scene->Meshes = injector.TryGet<ElementMeshFactory>().get();
                scene->Factory = injector.TryGet<IElementFactory>().get();
                auto util = injector.TryGet<ISceneUtil>();
                scene->SceneUtil = util.get();
                // SetGameScene is reached through the concrete class, so the cast is needed. With
                // no utilities bound, or with another implementation of ISceneUtil, the cast gives
                // null and the step is skipped.
                if (auto own = std::dynamic_pointer_cast<SceneUtil>(util)) own->SetGameScene(scene.get());
                auto audio = injector.TryGet<IAudioManager>();
                scene->Audio = audio.get();
                // No sound plays while the scene loads.
                if (auto manager = std::dynamic_pointer_cast<AudioManager>(audio)) {
                    // The audio manager keeps the lambda below. A captured shared pointer would
                    // make it an owner of the scene and hold the scene in memory after its other
                    // owners let go, hence the weak one.
                    std::weak_ptr<GameScene> weak = scene;
                    // This is an assignment, so a scene made later replaces the check of the one
                    // before it and the audio manager follows the newest scene only.
                    manager->IsSceneLoading = [weak] {
                        auto live = weak.lock();
                        // A status of Unknown counts as not loading, and any other status counts
                        // as loading. Once the scene is destroyed, lock() gives null and the
                        // answer is false, so a scene that is gone does not keep sounds back.
                        return live && live->LoadingStatus() != LoadingStatus::Unknown;
                    };
                }
                // The cursor may be made before the scene or by it; either way it meets the scene
                // here, never by asking for it (the two would ask for each other).
                auto cursor = injector.TryGet<ILocalCursor>();
                // Scene and cursor refer to each other by plain pointers: the scene gets the
                // interface, and the cursor gets the scene only when it is the concrete
                // LocalCursor. Neither owns the other.
                scene->Cursor = cursor.get();
                if (auto own = std::dynamic_pointer_cast<cv::LocalCursor>(cursor)) own->SetGameScene(scene.get());
                // The container's one manager, which outlives the scene's plain pointer.
                scene->Resources = injector.TryGet<ResourceManager>().get();
                scene->Input = injector.TryGet<IInputManager>().get();
                // The manager is made at start-up and meets each scene here.
                if (auto magnets = injector.TryGet<MagneticManager>()) {
                    scene->Magnets = magnets.get();
                    // The manager is given the shared pointer here, while the scene keeps only a
                    // plain pointer to the manager.
                    magnets->SetGameScene(scene);
                }
                scene->SettingsProvider = injector.TryGet<ILocalSettingsProvider>();
                // MagneticManager and HiddenAreaController are handed the same
                // GameSceneLoadedSignal, which is how they learn of the scene's load without being
                // called by it.
                scene->OnLoadSignal = injector.TryGet<GameSceneLoadedSignal>();
                scene->SceneLoadedSignal = injector.TryGet<SceneLoadedSignal>();
                scene->LoadingDialogCloseSignal = injector.TryGet<LoadingDialogCloseSignal>();
                scene->RestartTutorialSignal = injector.TryGet<RestartTutorialSignal>();
                scene->LoadChatLogSignal = injector.TryGet<LoadChatLogSignal>();
                // The reset, select and deselect signals set here are also dependencies of
                // SceneCameraController, so scene and camera controller communicate through them
                // and neither has to hold the other for it.
                scene->ResetCameraSignal = injector.TryGet<ResetCameraSignal>();
                scene->SelectElementSignal = injector.TryGet<SelectElementSignal>();
                scene->DeselectElementSignal = injector.TryGet<DeselectElementSignal>();
                // The presets reach the scene's camera through the scene, so the scene hands
                // itself to them (they cannot ask the container for a scene being made).
                if (injector.HasBinding<CameraPresetService>()) {
                    // The binding is tested first, so Get runs only when the service has been
                    // bound. Its factory does not ask for the scene, so building it from here
                    // cannot loop back.
                    scene->CameraPresets = injector.Get<CameraPresetService>();
                    scene->CameraPresets->SetGameScene(scene);
                }
                scene->Turnbased = injector.TryGet<TurnbasedManager>().get();
                // This comes last on purpose: the fields above are plain assignments, and the
                // initialisation has to find them filled. A new dependency of the scene must be
                // set before this call.
                scene->InitGameScene();
                return std::static_pointer_cast<IGameScene>(scene);
            },
            true);
        // The application layer reaches the scene's remote cursors as players' cursors.
        c.Injections().BindFactory<IPlayerCursors>(
            [](Injector& injector) {
                // Resolving the cursors builds the scene if that has not happened yet, since they
                // belong to it and are not made separately.
                auto scene = injector.Get<IGameScene>();
                IPlayerCursors* cursors = scene->Cursors();
                // The aliasing constructor yields a pointer to the cursors that shares ownership
                // of the scene. Whoever holds the cursors therefore keeps the whole scene alive,
                // and releasing the pointer never deletes the cursors on their own. A scene
                // without cursors gives null, which callers have to expect.
                return cursors ? std::shared_ptr<IPlayerCursors>(scene, cursors) : nullptr;
            },
            true);
        // Elements moved to a hand leave the table through the scene's registry.
        c.Injections().BindFactory<IElementsTransferScene>(
            [](Injector& injector) { return std::make_shared<SceneElementsTransfer>(injector.Get<IGameScene>()); }, true);
    });
    BindingTables::Provide("ElementMeshFactory", [](AppContext& c) {
        c.Injections().BindFactory<ElementMeshFactory>(
            [](Injector& injector) {
                // The model goes in as a plain pointer, while the resource manager and the unload
                // signal are passed as shared pointers. The scene's factory asks for this object,
                // so it must go on without asking for the scene.
                return std::make_shared<ElementMeshFactory>(injector.Get<Model>().get(),
                                                            injector.Get<IResourceManager>(),
                                                            injector.Get<ModelUnloadResourcesSignal>());
            },
            true);
    });
    BindingTables::Provide("IElementFactory -> ElementFactory", [](AppContext& c) {
        // The factory takes nothing from the container, so it can be resolved at any moment,
        // including while the scene is being built.
        c.Injections().BindFactory<IElementFactory>([](Injector&) { return std::make_shared<ElementFactory>(); }, true);
    });
    // The cursor is made before the table scene: the scene's binding hands itself to it.
    BindingTables::Provide("ILocalCursor -> LocalCursor", [](AppContext& c) {
        c.Injections().BindFactory<ILocalCursor>(
            [](Injector& injector) {
                // Only the routine runner and the resolution signal are asked for. The scene
                // arrives later by SetGameScene, so the cursor works as a dependency of the
                // scene's factory.
                return std::make_shared<LocalCursor>(injector.TryGet<IRoutineRunner>(),
                                                     SignalOf<ScreenResolutionChangedSignal>(injector));
            },
            true);
    });
    BindingTables::Provide("LocalCursorController", [](AppContext& c) {
        c.Injections().BindFactory<LocalCursorController>(
            [](Injector& injector) {
                // The cursor is requested by its interface, the same binding the IGameScene
                // factory uses, so that the controller and the scene work on one cursor.
                return std::make_shared<LocalCursorController>(injector.TryGet<IInputManager>(),
                                                               injector.TryGet<ILocalCursor>(),
                                                               injector.TryGet<GuiCloseSignal>());
            },
            true);
    });
    BindingTables::Provide("ElementHoverController", [](AppContext& c) {
        c.Injections().BindFactory<ElementHoverController>(
            [](Injector& injector) {
                // View and scene are fetched with Get and not TryGet, as this controller treats
                // both as required. Asking for it before the scene exists sets off the scene's
                // factory.
                return std::make_shared<ElementHoverController>(injector.Get<ISceneView>(), injector.Get<IGameScene>());
            },
            true);
    });
    BindingTables::Provide("ElementSelectionController", [](AppContext& c) {
        c.Injections().BindFactory<ElementSelectionController>(
            [](Injector& injector) {
                // The members are filled by position, so this list must follow the order in which
                // Dependencies declares them. Inserting or moving a field there means changing
                // this list too, and two neighbours of compatible type could be swapped without an
                // error.
                return std::make_shared<ElementSelectionController>(ElementSelectionController::Dependencies{
                    injector.TryGet<SelectionFrameView>(), injector.Get<ISceneView>(), injector.Get<IGameScene>(),
                    injector.TryGet<IInputManager>(), injector.TryGet<IAudioManager>(),
                    injector.TryGet<ShowElementActionsSignal>(), injector.TryGet<HideElementActionsSignal>()});
            },
            true);
    });
    // The signals of the scene controller and the idle detection.
    BindingTables::Provide("AbortSignal", [](AppContext& c) { c.Injections().BindSingleton<AbortSignal>(); });
    // SceneController and SceneCameraController both receive this signal and the unzoom one below.
    // The press is handled in one and the camera is moved in the other, with the signals as the
    // link between them.
    BindingTables::Provide("ZoomCameraToCursorSignal", [](AppContext& c) { c.Injections().BindSingleton<ZoomCameraToCursorSignal>(); });
    BindingTables::Provide("UnzoomCameraToDefaultSignal", [](AppContext& c) { c.Injections().BindSingleton<UnzoomCameraToDefaultSignal>(); });
    // Shared by ElementController, AfkDetectorController and SceneCameraController. The quit
    // signal below is shared by the last two.
    BindingTables::Provide("AfkCameraActionSignal", [](AppContext& c) { c.Injections().BindSingleton<AfkCameraActionSignal>(); });
    BindingTables::Provide("AfkQuitSignal", [](AppContext& c) { c.Injections().BindSingleton<AfkQuitSignal>(); });
    BindingTables::Provide("SceneElementEnterUISignal", [](AppContext& c) { c.Injections().BindSingleton<SceneElementEnterUISignal>(); });
    BindingTables::Provide("SceneElementDragOverUISignal", [](AppContext& c) { c.Injections().BindSingleton<SceneElementDragOverUISignal>(); });
    BindingTables::Provide("SceneElementDragOutUISignal", [](AppContext& c) { c.Injections().BindSingleton<SceneElementDragOutUISignal>(); });
    BindingTables::Provide("TriggerHandVisibilitySignal", [](AppContext& c) { c.Injections().BindSingleton<TriggerHandVisibilitySignal>(); });
    BindingTables::Provide("SceneMouseDownSignal", [](AppContext& c) { c.Injections().BindSingleton<SceneMouseDownSignal>(); });
    BindingTables::Provide("TransferElementToTableSignal", [](AppContext& c) { c.Injections().BindSingleton<TransferElementToTableSignal>(); });
    BindingTables::Provide("StartTransferElementToTableSignal", [](AppContext& c) { c.Injections().BindSingleton<StartTransferElementToTableSignal>(); });
    BindingTables::Provide("CurrnetMovingElementsSignal", [](AppContext& c) { c.Injections().BindSingleton<CurrnetMovingElementsSignal>(); });
    // Both SceneController and MagneticManager are given this signal and the removal one below, so
    // that the manager can follow changes in the table's elements without knowing the controller.
    BindingTables::Provide("DomainElementAddedSignal", [](AppContext& c) { c.Injections().BindSingleton<DomainElementAddedSignal>(); });
    BindingTables::Provide("DomainElementRemovedSignal", [](AppContext& c) { c.Injections().BindSingleton<DomainElementRemovedSignal>(); });
    BindingTables::Provide("SceneController", [](AppContext& c) {
        c.Injections().BindFactory<SceneController>(
            [](Injector& i) {
                // The fields are assigned by name, so their order here is free. Those fetched with
                // TryGet may end up null, and calling get() on an empty shared pointer simply
                // gives a null pointer.
                SceneController::Dependencies d;
                d.Resources = i.TryGet<IResourceManager>();
                d.SceneView = i.TryGet<ISceneView>();
                d.GameScene = i.TryGet<IGameScene>();
                // The registry is offered by the concrete GameScene and not taken through the
                // interface. The pointer leads into the scene, so it is good only while the scene
                // lives; d.GameScene shares ownership of it. With no scene, or another
                // implementation, Elements keeps its default.
                if (auto scene = std::dynamic_pointer_cast<GameScene>(d.GameScene)) d.Elements = &scene->Registry();
                d.DomainModel = i.Get<Model>().get();
                // The event manager is reached through its static instance and not through the
                // container. The other controllers that need it do the same, so they all work on
                // one stream of model events.
                d.Events = &EventManager::Instance();
                d.Factory = i.TryGet<IElementFactory>().get();
                d.Input = i.TryGet<IInputManager>().get();
                d.Audio = i.TryGet<IAudioManager>().get();
                d.Screen = i.TryGet<ScreenManager>().get();
                d.Util = i.TryGet<ISceneUtil>().get();
                d.Analytics = i.TryGet<IAnalytics>().get();
                d.AddCatalogElement = SignalOf<AddCatalogElementSignal>(i);
                d.SceneElementEnterUI = SignalOf<SceneElementEnterUISignal>(i);
                d.SceneElementDragOverUI = SignalOf<SceneElementDragOverUISignal>(i);
                d.SceneElementDragOutUI = SignalOf<SceneElementDragOutUISignal>(i);
                d.LoadElementError = SignalOf<LoadElementErrorSignal>(i);
                d.CreateSetupElementError = SignalOf<CreateSetupElementErrorSignal>(i);
                d.ExceededRandomElementsNumber = SignalOf<ExceededRandomElementsNumberSignal>(i);
                d.SceneMouseDown = SignalOf<SceneMouseDownSignal>(i);
                d.CurrnetMovingElements = SignalOf<CurrnetMovingElementsSignal>(i);
                d.StartTransferElementToTable = SignalOf<StartTransferElementToTableSignal>(i);
                d.TransferElementToTable = SignalOf<TransferElementToTableSignal>(i);
                d.ShowElementDetail = SignalOf<ShowElementDetailSignal>(i);
                d.TriggerHandVisibility = SignalOf<TriggerHandVisibilitySignal>(i);
                d.ShowHelpDialog = SignalOf<ShowHelpDialogSignal>(i);
                d.ShowElementHelp = SignalOf<ShowElementHelpSignal>(i);
                d.ShowElementsGlobalHelp = SignalOf<ShowElementsGlobalHelpSignal>(i);
                d.ZoomCameraToCursor = SignalOf<ZoomCameraToCursorSignal>(i);
                d.UnzoomCameraToDefault = SignalOf<UnzoomCameraToDefaultSignal>(i);
                d.Abort = SignalOf<AbortSignal>(i);
                d.ShowGameRules = SignalOf<ShowGameRulesSignal>(i);
                d.DomainElementAdded = SignalOf<DomainElementAddedSignal>(i);
                d.DomainElementRemoved = SignalOf<DomainElementRemovedSignal>(i);
                // This is the signal that the command map ties to UpdateSkyboxCommand, so the
                // controller can ask for a new skybox without knowing how it is made.
                d.UpdateSkybox = SignalOf<UpdateSkyboxSignal>(i);
                d.ConfigureTable = SignalOf<ConfigureTableSignal>(i);
                d.DeselectElement = SignalOf<DeselectElementSignal>(i);
                d.ShowContextMenu = SignalOf<ShowContextMenuSignal>(i);
                // Asked on a press, long after both controllers are made.
                d.CameraZoomed = [injector = &i] {
                    // The lambda keeps the injector's address and repeats the lookup on each call,
                    // so the injector must outlive the controller. With no camera controller
                    // available the answer is false, the same as an unzoomed camera.
                    auto camera = injector->TryGet<SceneCameraController>();
                    return camera && camera->CameraZoomed();
                };
                return std::make_shared<SceneController>(std::move(d));
            },
            true);
        // The menu service opens the element detail through the same controller.
        c.Injections().BindFactory<IElementDetail>(
            [](Injector& i) { return std::static_pointer_cast<IElementDetail>(i.Get<SceneController>()); }, true);
    });
    BindingTables::Provide("MagneticManager", [](AppContext& c) {
        c.Injections().BindFactory<MagneticManager>(
            [](Injector& i) {
                // Dependencies is filled by position, in the order of its declaration. The scene
                // is left out because the scene's own factory resolves this manager and then
                // introduces itself.
                auto manager = std::make_shared<MagneticManager>(MagneticManager::Dependencies{
                    i.Get<Model>().get(), i.TryGet<IRoutineRunner>(), SignalOf<GameSceneLoadedSignal>(i),
                    SignalOf<ModelEmptySignal>(i), SignalOf<DomainElementAddedSignal>(i),
                    SignalOf<DomainElementRemovedSignal>(i)});
                // Called inside the factory, so whoever resolves the manager receives one that is
                // already initialised.
                manager->Initialize();
                return manager;
            },
            true);
    });
    BindingTables::Provide("BagController", [](AppContext& c) {
        c.Injections().BindFactory<BagController>(
            [](Injector& i) {
                // The menu service is passed as a function and not as a pointer. Resolving it here
                // would build the menu service, which in turn asks for this controller while it is
                // still being made. The function captures the injector by reference, so the
                // injector must outlive the controller.
                BagController::Dependencies d;
                d.SceneView = i.TryGet<ISceneView>();
                d.GameScene = i.TryGet<IGameScene>();
                d.InputManager = i.TryGet<IInputManager>();
                d.DomainModel = i.Get<Model>().get();
                d.DomainModelEvents = &EventManager::Instance();
                d.AudioManager = i.TryGet<IAudioManager>();
                // The menu service asks this controller for its take count when it is made.
                d.MenuService = [&i] { return i.TryGet<IMenuService>(); };
                d.HideElementActions = SignalOf<HideElementActionsSignal>(i);
                return std::make_shared<BagController>(std::move(d));
            },
            true);
        // DeckController is bound to the same interface further down. The key at the end tells the
        // two apart, so a caller has to ask with the bag's key to reach this one.
        c.Injections().BindFactory<ITakeCountController>(
            [](Injector& i) { return std::static_pointer_cast<ITakeCountController>(i.Get<BagController>()); }, true,
            TakeCountControllers::Bag);
    });
    BindingTables::Provide("ElementController", [](AppContext& c) {
        c.Injections().BindFactory<ElementController>(
            [](Injector& i) {
                // This controller sits at the end of a chain: asking for it also asks for the
                // scene, the scene controller and the deck and bag controllers. None of their
                // factories asks for this one, and that has to stay so, or building it would loop.
                ElementController::Dependencies d;
                d.SceneView = i.TryGet<ISceneView>();
                d.GameScene = i.TryGet<IGameScene>();
                d.SceneController = i.TryGet<SceneController>();
                d.InputManager = i.TryGet<IInputManager>();
                d.DomainModel = i.Get<Model>().get();
                d.DeckController = i.TryGet<DeckController>();
                d.BagController = i.TryGet<BagController>();
                d.RotateElement = SignalOf<RotateElementSignal>(i);
                d.AfkCameraAction = SignalOf<AfkCameraActionSignal>(i);
                // TurnbasedManager is given this same signal, so a drop can be noticed there
                // without a direct call between the two.
                d.DropElements = SignalOf<DropElementsSignal>(i);
                d.ShowElementActions = SignalOf<ShowElementActionsSignal>(i);
                return std::make_shared<ElementController>(std::move(d));
            },
            true);
        // The menu service releases and rolls through the same controller.
        c.Injections().BindFactory<IElementController>(
            [](Injector& i) { return std::static_pointer_cast<IElementController>(i.Get<ElementController>()); }, true);
    });
    // The returned pointer is dropped, as the lookup is made for its effect: it runs the factory,
    // and with it Initialize, before anything else needs the manager. The binding above has to be
    // in place by then.
    BindingTables::Provide("instantiate MagneticManager", [](AppContext& c) { c.Injections().Get<MagneticManager>(); });
    BindingTables::Provide("CounterValueChangedSignal",
                           [](AppContext& c) { c.Injections().BindSingleton<CounterValueChangedSignal>(); });
    BindingTables::Provide("TurnbasedManager", [](AppContext& c) {
        c.Injections().BindFactory<TurnbasedManager>(
            [](Injector& i) {
                // Model and analytics are plain pointers, and analytics may be null. The scene is
                // not asked for, because the scene's factory resolves this manager.
                return std::make_shared<TurnbasedManager>(i.Get<Model>().get(), i.TryGet<IAnalytics>().get(),
                                                          SignalOf<DropElementsSignal>(i));
            },
            true);
        // The interface leads to the same binding as the class. Making a second manager here would
        // split the turn state between two objects.
        c.Injections().BindFactory<ITurnbasedManager>(
            [](Injector& i) { return std::static_pointer_cast<ITurnbasedManager>(i.Get<TurnbasedManager>()); }, true);
    });
    // Resolved only to have it built early, as with the magnetic manager, so that it exists before
    // the first drop is signalled.
    BindingTables::Provide("instantiate TurnbasedManager", [](AppContext& c) { c.Injections().Get<TurnbasedManager>(); });
    BindingTables::Provide("NetworkCursorController", [](AppContext& c) {
        c.Injections().BindFactory<NetworkCursorController>(
            [](Injector& i) {
                return std::make_shared<NetworkCursorController>(i.TryGet<ISceneView>(), i.TryGet<IGameScene>(),
                                                                 i.Get<Model>().get(), &EventManager::Instance());
            },
            true);
    });
    BindingTables::Provide("NetworkElementController", [](AppContext& c) {
        c.Injections().BindFactory<NetworkElementController>(
            [](Injector& i) {
                auto scene = i.TryGet<IGameScene>();
                auto own = std::dynamic_pointer_cast<GameScene>(scene);
                // The registry belongs to the concrete scene, so without one the controller gets a
                // null pointer in its place. The scene itself is passed alongside, as a shared
                // pointer.
                return std::make_shared<NetworkElementController>(scene, own ? &own->Registry() : nullptr,
                                                                  i.Get<Model>().get(), &EventManager::Instance());
            },
            true);
    });
    BindingTables::Provide("DeckController", [](AppContext& c) {
        c.Injections().BindFactory<DeckController>(
            [](Injector& i) {
                // As in the bag's factory, nothing here may resolve the menu service directly. The
                // other collaborators do not ask for this controller while they are built, so they
                // can be fetched at once.
                DeckController::Dependencies d;
                d.GameScene = i.TryGet<IGameScene>();
                if (auto scene = std::dynamic_pointer_cast<GameScene>(d.GameScene)) d.Elements = &scene->Registry();
                d.SceneView = i.TryGet<ISceneView>();
                d.Routines = i.TryGet<IRoutineRunner>().get();
                d.Input = i.TryGet<IInputManager>().get();
                d.DomainModel = i.Get<Model>().get();
                d.Events = &EventManager::Instance();
                d.Audio = i.TryGet<IAudioManager>().get();
                d.Cursor = i.TryGet<ILocalCursor>().get();
                d.Util = i.TryGet<ISceneUtil>().get();
                // The menu service asks for this controller's take count: it is found at use.
                Injector* injector = &i;
                // The pointer to the injector is copied into the lambda, and the lookup happens on
                // each call. It can give null as long as no menu service is bound.
                d.MenuService = [injector] { return injector->TryGet<IMenuService>(); };
                d.DealCards = SignalOf<DealCardsSignal>(i);
                d.TakeCard = SignalOf<TakeCardSignal>(i);
                d.PushCard = SignalOf<PushCardSignal>(i);
                d.HideElementActions = SignalOf<HideElementActionsSignal>(i);
                return std::make_shared<DeckController>(std::move(d));
            },
            true);
        // The counterpart of the bag's take-count binding: same interface, different key. Both
        // casts go from the controller to its base, so the caller shares ownership of the
        // controller itself.
        c.Injections().BindFactory<ITakeCountController>(
            [](Injector& i) { return std::static_pointer_cast<ITakeCountController>(i.Get<DeckController>()); }, true,
            TakeCountControllers::Deck);
    });
    BindingTables::Provide("CounterController", [](AppContext& c) {
        c.Injections().BindFactory<CounterController>(
            [](Injector& i) {
                CounterController::Dependencies d;
                d.GameScene = i.TryGet<IGameScene>();
                // As in the scene controller, the registry is filled in only for the concrete
                // GameScene and otherwise keeps its default.
                if (auto scene = std::dynamic_pointer_cast<GameScene>(d.GameScene)) d.Elements = &scene->Registry();
                d.SceneView = i.TryGet<ISceneView>();
                d.Input = i.TryGet<IInputManager>().get();
                d.DomainModel = i.Get<Model>().get();
                d.Events = &EventManager::Instance();
                d.CounterValueChanged = SignalOf<CounterValueChangedSignal>(i);
                return std::make_shared<CounterController>(std::move(d));
            },
            true);
    });
    BindingTables::Provide("HiddenAreaHandController", [](AppContext& c) {
        c.Injections().BindFactory<HiddenAreaHandController>(
            [](Injector& i) {
                // No scene or view is involved: this object works from the model, the model's
                // events and the hand signal. It can therefore be resolved before the table scene
                // exists.
                return std::make_shared<HiddenAreaHandController>(i.Get<Model>().get(), &EventManager::Instance(),
                                                                  SignalOf<SeatHandUpdatedSignal>(i));
            },
            true);
        // Offers the same controller as an event processor under its own key. The instance has to
        // be the one HiddenAreaController receives below, so the lambda resolves the class and
        // does not make a new object.
        c.Injections().BindFactory<EventProcessor>(
            [](Injector& i) { return std::static_pointer_cast<EventProcessor>(i.Get<HiddenAreaHandController>()); },
            true, SceneProcessors::HiddenAreaHand);
    });
    BindingTables::Provide("HiddenAreaController", [](AppContext& c) {
        c.Injections().BindFactory<HiddenAreaController>(
            [](Injector& i) {
                HiddenAreaController::Dependencies d;
                d.GameScene = i.TryGet<IGameScene>();
                if (auto scene = std::dynamic_pointer_cast<GameScene>(d.GameScene)) d.Elements = &scene->Registry();
                d.SceneView = i.TryGet<ISceneView>();
                d.DomainModel = i.Get<Model>().get();
                d.Events = &EventManager::Instance();
                d.SeatsRefreshed = SignalOf<SeatsRefreshedSignal>(i);
                d.SeatUpdated = SignalOf<SeatUpdatedSignal>(i);
                d.GameSceneLoaded = SignalOf<GameSceneLoadedSignal>(i);
                // Fetched with Get, unlike the scene and the view: the hidden areas count on the
                // hand controller being there.
                d.HandController = i.Get<HiddenAreaHandController>();
                return std::make_shared<HiddenAreaController>(std::move(d));
            },
            true);
    });
    BindingTables::Provide("AfkDetectorController", [](AppContext& c) {
        c.Injections().BindFactory<AfkDetectorController>(
            [](Injector& i) {
                // Filled by position, with the lambda as the last member. SceneCameraController's
                // factory resolves this detector, so resolving the camera controller here as well
                // would send the two factories round in a circle.
                return std::make_shared<AfkDetectorController>(AfkDetectorController::Dependencies{
                    i.Get<Model>().get(), SignalOf<AfkCameraActionSignal>(i), SignalOf<AfkQuitSignal>(i),
                    SignalOf<AfkStatusSetSignal>(i), SignalOf<AfkResetSignal>(i), [injector = &i] {
                        // The camera controller holds the detector: it is looked up when asked.
                        auto camera = injector->TryGet<SceneCameraController>();
                        // Without a camera controller the idle mode counts as off.
                        return camera && camera->AfkModeOn();
                    }});
            },
            true);
    });
    BindingTables::Provide("SetSceneCameraSettingSignal",
                           [](AppContext& c) { c.Injections().BindSingleton<SetSceneCameraSettingSignal>(); });
    BindingTables::Provide("SceneCameraController", [](AppContext& c) {
        c.Injections().BindFactory<SceneCameraController>(
            [](Injector& i) {
                // Building the camera controller also builds the scene, the view and the idle
                // detector when they do not exist yet. What those need back from it, they look up
                // later through a lambda or hear through a signal.
                SceneCameraController::Dependencies d;
                d.SceneCameraView = i.TryGet<ISceneCameraView>();
                d.GameScene = i.TryGet<IGameScene>();
                d.SceneView = i.TryGet<ISceneView>();
                d.TweenSceneCamera = SignalOf<TweenSceneCameraSettingsSignal>(i);
                d.SetCameraSettings = SignalOf<SetSceneCameraSettingSignal>(i);
                d.InputManager = i.TryGet<IInputManager>();
                d.ZoomCameraToCursor = SignalOf<ZoomCameraToCursorSignal>(i);
                d.UnzoomCameraToDefault = SignalOf<UnzoomCameraToDefaultSignal>(i);
                d.AudioManager = i.TryGet<IAudioManager>();
                d.LocalCursor = i.TryGet<ILocalCursor>();
                d.PlayerJoined = SignalOf<PlayerJoinedSignal>(i);
                d.AfkCameraAction = SignalOf<AfkCameraActionSignal>(i);
                d.AfkQuit = SignalOf<AfkQuitSignal>(i);
                d.RoutineRunner = i.TryGet<IRoutineRunner>();
                d.LocalSettings = i.TryGet<Settings>();
                // The detector is made first and held here, while its own question about the idle
                // mode comes back to this controller through the lambda in its binding.
                d.AfkDetector = i.TryGet<AfkDetectorController>();
                d.ResetCamera = SignalOf<ResetCameraSignal>(i);
                d.SelectElement = SignalOf<SelectElementSignal>(i);
                d.DeselectElement = SignalOf<DeselectElementSignal>(i);
                d.DomainModel = i.Get<Model>().get();
                return std::make_shared<SceneCameraController>(std::move(d));
            },
            true);
        // The finish screen switches its wheel zoom; the seat processor reads its view.
        c.Injections().BindFactory<ICameraScrollSwitch>(
            [](Injector& i) { return std::static_pointer_cast<ICameraScrollSwitch>(i.Get<SceneCameraController>()); },
            true);
        // Like the scroll switch above, this is another view of the one camera controller, so a
        // reader of the table camera sees the state that the controller itself changes.
        c.Injections().BindFactory<ITableCamera>(
            [](Injector& i) { return std::static_pointer_cast<ITableCamera>(i.Get<SceneCameraController>()); }, true);
    });
    BindingTables::Provide("CameraPresetService", [](AppContext& c) {
        c.Injections().BindFactory<CameraPresetService>(
            [](Injector& i) {
                // The two camera signals are also given to SceneCameraController, so the presets
                // can set or tween the camera without holding that controller. The scene is
                // missing from the list because it introduces itself through SetGameScene.
                auto service = std::make_shared<CameraPresetService>(CameraPresetService::Dependencies{
                    SignalOf<TweenSceneCameraSettingsSignal>(i), SignalOf<SetSceneCameraSettingSignal>(i),
                    i.TryGet<IInputManager>(), i.Get<Model>().get(), i.TryGet<IAudioManager>()});
                // Done before the service is returned, so the scene's factory already receives one
                // that is listening.
                service->BindListeners();
                return service;
            },
            true);
        // The menu service's camera panel.
        c.Injections().BindFactory<ICameraPresetService>(
            [](Injector& i) {
                // Made with the scene, which it reaches the camera through.
                i.TryGet<IGameScene>();
                // The lookup of the scene above discards its result: what counts is that the
                // scene's factory runs and calls SetGameScene on the preset service. The service
                // is then fetched from its own binding and handed out as the interface.
                return std::static_pointer_cast<ICameraPresetService>(i.Get<CameraPresetService>());
            },
            true);
    });
}

}  // namespace cv
