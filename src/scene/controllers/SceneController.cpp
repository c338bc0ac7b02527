/*
 * Joins the model's element events, the game scene's signals and the player's input, and turns
 * them into calls on the element collection, the factory and the view, or into outgoing signals.
 * Init registers standing listeners that last until Cleanup, while HandleOnActivate adds a second
 * set that HandleOnDeactivate takes away again. A new element runs from Process through
 * OnElementAdded and a resource load to AddElementRuntime; decks skip the load. Objects the game
 * scene announces arrive in ElementAddedHandler, which places them in the view and connects their
 * input. The hand-drag handlers share _processHandTransfer: leaving the interface sets it, and
 * returning there or TransferToTable clears it.
 */
#include "scene/controllers/SceneController.h"

#include "app/ContextMenuData.h"
#include "app/HelpRequests.h"
#include "app/WindowSignals.h"
#include "app/actions/LoadElementResourcesAction.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "base/Log.h"
#include "core/DomainModelExtensions.h"
#include "core/IAnalytics.h"
#include "core/audio/IAudioManager.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/InputReciever.h"
#include "core/resources/TaskQueue.h"
#include "core/screen/ScreenManager.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/overlay/UICamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Handle.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/ModelInfo.h"
#include "scene/elements/ElementView.h"
#include "model/containers/Deck.h"
#include "model/elements/GameBoard.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "scene/GameElements.h"
#include "scene/IGameScene.h"
#include "scene/ISceneUtil.h"
#include "scene/SceneSignals.h"
#include "scene/camera/SceneCamera.h"
#include "scene/controllers/IElementHover.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "scene/cursors/NetworkCursors.h"
#include "scene/elements/IElementFactory.h"
#include "scene/elements/PlaceholderView.h"
#include "scene/elements/SceneElement.h"
#include "scene/view/ISceneView.h"
#include "app/scene/IPlayerCursors.h"
#include "core/input/ILocalCursor.h"
#include "service/records/ManifestInfo.h"

namespace cv {

namespace {
using Names = Model::Events;
// The mouse buttons keep their negative touch ids: the secondary one is -2.
constexpr int32_t SecondaryButton = -2;

// A null signal is skipped, so a dependency left unset costs just its own feature. The stored
// pointer does not own the signal: RemoveAll has to run while the signal still exists.
template <class S, class F>
void ListenTo(std::vector<std::pair<SignalBase*, ListenerId>>& ids, const std::shared_ptr<S>& signal, F&& handler) {
    if (signal) ids.emplace_back(signal.get(), signal->AddListener(std::forward<F>(handler)));
}
// For signals that another object hands out by reference. There is no null test here, so callers
// check the owning object first.
template <class S, class F>
void Listen(std::vector<std::pair<SignalBase*, ListenerId>>& ids, S& signal, F&& handler) {
    ids.emplace_back(&signal, signal.AddListener(std::forward<F>(handler)));
}
// The list is emptied as well, so a second call does nothing. HandleOnActivate and Cleanup rely on
// that when no listener was added before.
void RemoveAll(std::vector<std::pair<SignalBase*, ListenerId>>& ids) {
    for (auto [signal, id] : ids) signal->RemoveListener(id);
    ids.clear();
}
template <class S, class... A>
void Send(const std::shared_ptr<S>& signal, const A&... args) {
    if (signal) signal->Dispatch(args...);
}
bool IsContainer(GameElementType type) { return type == GameElementType::Decks || type == GameElementType::Bags; }
}  // namespace

// Listening waits for Init, because weak_from_this is still empty during construction and each
// listener would hold a dead pointer.
SceneController::SceneController(Dependencies dependencies) : _d(std::move(dependencies)) {}

SceneController::~SceneController() { Cleanup(); }

// A shared_ptr must already own the controller, since shared_from_this throws otherwise. A second
// Init cleans up first, so listeners are replaced and not doubled.
void SceneController::Init() {
    Log::Debug("Initializing scene controller");
    if (_initialized) Cleanup();
    _initialized = true;
    // Null when the view does not dispatch input. The input listeners are then left out, while the
    // model and scene listeners still work.
    _sceneEvents = std::dynamic_pointer_cast<IInputDispatcher>(_d.SceneView);
    // Listeners hold a weak pointer because the controller itself keeps these signals alive
    // through _d. A strong one would close a cycle and the destructor would never run.
    std::weak_ptr<SceneController> weak = weak_from_this();
    // Wraps a member function as a listener for a signal with any argument list. The controller is
    // locked for the length of the call, and a signal that fires after its destruction is ignored.
    auto call = [weak](auto method) {
        return [weak, method](const auto&... args) {
            if (auto self = weak.lock()) ((*self).*method)(args...);
        };
    };
    ListenTo(_standing, _d.AddCatalogElement, [weak](int32_t id, const std::shared_ptr<Texture2D>&, const Vec3& bounds) {
        if (auto self = weak.lock()) self->HandleCatalogElementAdded(id, bounds);
    });
    if (_d.GameScene) {
        Listen(_standing, _d.GameScene->OnActivate(), call(&SceneController::HandleOnActivate));
        Listen(_standing, _d.GameScene->OnDeactivate(), call(&SceneController::HandleOnDeactivate));
        Listen(_standing, _d.GameScene->OnElementAdded(), call(&SceneController::ElementAddedHandler));
        Listen(_standing, _d.GameScene->OnElementRemoved(), call(&SceneController::ElementRemovedHandler));
    }
    ListenTo(_standing, _d.SceneElementEnterUI, [weak] {
        auto self = weak.lock();
        if (self && self->_d.Elements) Send(self->_d.CurrnetMovingElements, self->_d.Elements->GetMoving());
    });
    ListenTo(_standing, _d.SceneElementDragOverUI, call(&SceneController::OnSceneElementOverUI));
    ListenTo(_standing, _d.SceneElementDragOutUI, call(&SceneController::OnSceneElementOutUI));
    if (_sceneEvents) {
        // Registered as a standing listener, apart from the drag end that HandleOnActivate adds
        // for the camera, so a hand transfer can finish even when the active set has been removed.
        Listen(_standing, _sceneEvents->InputOnDragEnd(), [weak](const auto&) {
            if (auto self = weak.lock()) self->OnElementDragEnd();
        });
        // Passes on the press but not the release, whatever lies under the pointer.
        Listen(_standing, _sceneEvents->InputOnPress(), [weak](const auto&, bool down) {
            if (auto self = weak.lock(); self && down) Send(self->_d.SceneMouseDown);
        });
    }
    ListenTo(_standing, _d.LoadElementError, call(&SceneController::RemovePlaceholder));
    ListenTo(_standing, _d.CreateSetupElementError, call(&SceneController::RemovePlaceholder));
    ListenTo(_standing, _d.ExceededRandomElementsNumber, call(&SceneController::RemovePlaceholder));
    if (_d.SceneView)
        Listen(_standing, _d.SceneView->OnFocusChanged(), [weak](bool) {
            // Gaining and losing focus both finish a pending hand transfer. With none pending, the
            // call just clears a flag that is already false.
            if (auto self = weak.lock()) self->TransferToTable();
        });
    if (_d.Events) {
        _d.Events->Subscribe(shared_from_this(), Names::ElementAdded);
        _d.Events->Subscribe(shared_from_this(), Names::ElementRemoved);
    }
    // A scene already active when the controller starts gets its active listeners now.
    if (_d.GameScene && _d.GameScene->IsActive()) HandleOnActivate();
}

// Called from Init, the destructor or outside; the _initialized flag turns repeated calls into
// no-ops. The two hand-transfer flags are not reset here, so they survive a new Init.
void SceneController::Cleanup() {
    if (!_initialized) return;
    _initialized = false;
    Log::Debug("Cleaning up scene controller");
    RemoveAll(_standing);
    RemoveAll(_active);
    if (_d.Events) {
        // During destruction no shared pointer to this exists any more, and the bus's own
        // entry has gone with it; a weak one does still.
        if (auto self = weak_from_this().lock()) _d.Events->Unsubscribe(self);
    }
}

void SceneController::RemovePlaceholder(int64_t elementId) {
    if (_d.Factory) _d.Factory->RemovePlaceholder(elementId);
}

// Returns true on each path, for null and unrelated events too. An event whose payload is not an
// element leaves the local pointer null, and both branches then skip it.
bool SceneController::Process(const std::shared_ptr<Event>& e) {
    if (!e) return true;
    std::shared_ptr<Element> element;
    if (auto typed = std::dynamic_pointer_cast<EventOf<std::shared_ptr<Element>>>(e)) element = typed->Args();
    // The test is for a loaded scene, not an active one, so changes that arrive while the scene is
    // loaded but inactive are still applied.
    const bool loaded = _d.GameScene && _d.GameScene->IsLoaded();
    if (e->Name() == Names::ElementAdded) {
        if (element && loaded) OnElementAdded(element);
    } else if (e->Name() == Names::ElementRemoved && loaded && element) {
        // Sent before the scene object is taken out of the collection, and also when the element
        // never got one.
        Send(_d.DomainElementRemoved, element);
        if (_d.Elements)
            if (auto* sceneElement = _d.Elements->GetByElement(element.get()))
                _d.Elements->Remove(std::static_pointer_cast<SceneElement>(sceneElement->shared_from_this()));
    }
    return true;
}

// Decks are added to the collection at once; other types wait for their resources. A skybox or
// table therefore also goes through the load and is sorted out later, in AddElementRuntime.
void SceneController::OnElementAdded(const std::shared_ptr<Element>& element) {
    const auto type = element->GetElementType();
    // Unlocks the board before anything is loaded, then carries on along the general path, since
    // this branch does not return.
    if (type == GameElementType::Boards)
        if (auto board = std::dynamic_pointer_cast<GameBoard>(element)) board->SetLocked(false);
    // A deck gets neither placeholder nor resource load here. It is added first, so its members
    // are refreshed when the deck already exists in the scene.
    if (type == GameElementType::Decks) {
        if (_d.Elements) _d.Elements->Add(element);
        auto deck = std::dynamic_pointer_cast<Deck>(element);
        if (!deck) {
            Log::Error("Got deck added event from model. But Deck is null");
            return;
        }
        Log::Debug("Got deck added event from model. Deck '{0}' contains '{1}' elements.", deck->Id(), deck->Count());
        // Members without a scene object are skipped, and so are nested containers. With members
        // 4, 5 and 6, where 5 is a bag and 6 has no object yet, just 4 is updated.
        if (_d.Elements)
            for (int32_t id : deck->Elements()) {
                auto* child = _d.Elements->GetById(id);
                if (!child) continue;
                auto childType = IGameScene::KindOf(child);
                if (childType != GameElementType::Decks && childType != GameElementType::Bags) child->UpdateState();
            }
        return;
    }
    std::shared_ptr<PlaceholderView> placeholder = _d.Factory ? _d.Factory->UpdatePlaceholder(element) : nullptr;
    auto queue = std::make_shared<TaskQueue>();
    auto action = std::make_shared<LoadElementResourcesAction>(_d.Resources, std::vector{element}, queue);
    std::weak_ptr<SceneController> weak = weak_from_this();
    // The action and its queue stay alive through the action's own listener until the load
    // has completed; the listener lets go of both then.
    action->OnComplete()->AddListener([weak, element, placeholder, action, queue]() mutable {
        // Goes before the real object is made, so the two never stand on the table together, and
        // is done even if the controller has been destroyed meanwhile. The resets at the end break
        // the cycle in which the action owns the signal, the signal the listener and the listener
        // the action.
        if (placeholder) placeholder->Dispose();
        if (auto self = weak.lock()) self->AddElementRuntime(element);
        action.reset();
        queue.reset();
    });
    // Runs after the listener is attached, so a load that completes within this call is not
    // missed.
    action->Execute();
}

// The second half of adding an element, once its resources are there. Without a manifest, a game
// scene or a domain model it returns silently. It uses the game scene's model, not _d.DomainModel.
void SceneController::AddElementRuntime(const std::shared_ptr<Element>& element) {
    if (!element || !element->Manifest() || !_d.GameScene || !_d.GameScene->DomainModel()) return;
    auto* model = _d.GameScene->DomainModel();
    // Removed from the model while its resources loaded: an object now would have no element.
    if (ModelExtensions::ElementById<Element>(model, element->Id()) != element) {
        // Also reached when the id now belongs to a different element, because the lookup result
        // is compared by pointer.
        Log::Debug("Element {0} left the model while it loaded; not created.", element->Id());
        return;
    }
    // Sent before the split by type, so skyboxes, tables and surfaces are announced too.
    Send(_d.DomainElementAdded, element);
    const auto type = element->GetElementType();
    // Skyboxes, and the tables and surfaces below, get no entry in the element collection. A
    // signal asks for the surroundings to be updated instead.
    if (type == GameElementType::Skyboxes) {
        Send(_d.UpdateSkybox);
        return;
    }
    if (type == GameElementType::GameTables || type == GameElementType::Surfaces) {
        Send(_d.ConfigureTable);
        return;
    }
    if (!_d.Elements) return;
    if (auto sceneElement = _d.Elements->Add(element)) {
        // Any movement is stopped before physics takes over. If Add gave no scene element, neither
        // step runs.
        sceneElement->StopMove();
        ModelExtensions::SimulatePhysics(model, {element});
    }
}

// Puts the object into the view and gives its input receiver the view's dispatcher. An element
// without a game object is left entirely alone, its receiver included.
void SceneController::ElementAddedHandler(const std::shared_ptr<SceneElement>& element) {
    if (!element || !_d.SceneView) return;
    auto* object = element->GetGameObject();
    if (!object) return;
    auto* model = _d.GameScene ? _d.GameScene->DomainModel() : nullptr;
    // In preview the object is placed at the centre, one unit above the ground measured for its
    // bounds: ground at 0.5 gives a height of 1.5. Without a view, zero bounds are used. In other
    // modes no position is passed.
    if (model && model->Mode() == ModelMode::Preview) {
        float ground = _d.GameScene->CheckGroundAtPoint(Vec3(0), element->View() ? element->View()->Bounds() : Vec3(0));
        _d.SceneView->AddElement(*object, Vec3(0, ground + 1, 0), Vec3(0));
        element->SetRequirePhysicsUpdate(true);
    } else {
        _d.SceneView->AddElement(*object);
    }
    // The dispatcher set here is also the mark by which ElementRemovedHandler recognises an
    // element that was connected.
    if (auto* receiver = element->InputReciever()) receiver->SetInputDispatcher(_sceneEvents);
    // An upright token has a second receiver, which needs the dispatcher as well;
    // ElementRemovedHandler clears both.
    if (IGameScene::KindOf(element.get()) == GameElementType::VerticalTokens)
        if (auto* upright = element->VerticalInputReciever()) upright->SetInputDispatcher(_sceneEvents);
}

// Undoes ElementAddedHandler. A dispatcher still in place shows that the element is connected; it
// is cleared first, so a repeated call for the same element returns early and deselects and
// removes nothing twice.
void SceneController::ElementRemovedHandler(const std::shared_ptr<SceneElement>& element) {
    if (!element || !element->DomainElement()) return;
    auto* receiver = element->InputReciever();
    if (!receiver || !receiver->InputDispatcher()) return;
    receiver->SetInputDispatcher(nullptr);
    if (IGameScene::KindOf(element.get()) == GameElementType::VerticalTokens)
        if (auto* upright = element->VerticalInputReciever()) upright->SetInputDispatcher(nullptr);
    // The deselection goes out while the object is still in the view.
    if (auto* object = element->GetGameObject()) {
        Send(_d.DeselectElement, element);
        if (_d.SceneView) _d.SceneView->RemoveElement(*object);
    }
}

// Turns a catalogue drop into a model element plus a placeholder. The last pointer position is
// projected onto the surface, and the camera's rotation becomes the element's turn about the
// vertical axis, or 0 without a camera.
void SceneController::HandleCatalogElementAdded(int32_t elementId, const Vec3& bounds) {
    if (!_d.Util || !_d.Input || !_d.GameScene || !_d.DomainModel) return;
    Vec3 point = _d.Util->ScreenToSurfacePoint(_d.Input->LastTouchPosition());
    float h = _d.GameScene->CheckGroundAtPoint(point, bounds);
    float r = _d.GameScene->Camera() ? _d.GameScene->Camera()->Rotation() : 0.0f;
    // The surface point gives x and z, the ground check the height. With the point at (2, 0, 3)
    // and ground at 0.4 for these bounds, the element starts at (2, 1.4, 3). The placeholder gets
    // the same position and rotation.
    Vector3 position{point.x, h + 1, point.z};
    // The placeholder is created under the id returned here, not under the elementId that came
    // with the signal. Without a factory or view the model still gains the element, just with no
    // placeholder.
    int32_t id = _d.DomainModel->AddElement(elementId, position, Vector3{0, r, 0}, Vector3{});
    if (!_d.Factory || !_d.SceneView) return;
    if (auto placeholder = _d.Factory->CreatePlaceholder(id))
        if (auto* object = placeholder->GetGameObject())
            _d.SceneView->AddElement(*object, Vec3(point.x, h + 1, point.z), Vec3(0, r, 0));
}

// The old active set is dropped first, so activating twice in a row does not make handlers run
// twice. Player pointers are created before the input check and so appear even when the view
// dispatches no input.
void SceneController::HandleOnActivate() {
    RemoveAll(_active);
    if (_d.GameScene && _d.GameScene->Cursors() && _d.DomainModel) {
        for (const auto& player : _d.DomainModel->Players()) _d.GameScene->Cursors()->CreateForPlayer(player, nullptr);
        // With every pointer made, this client's own pointer goes out to the others.
        if (auto* cursors = dynamic_cast<NetworkCursors*>(_d.GameScene->Cursors())) cursors->Start();
    }
    if (!_sceneEvents || !_d.SceneView) return;
    std::weak_ptr<SceneController> weak = weak_from_this();
    Listen(_active, _sceneEvents->InputOnPress(), [weak](const InputRecieverRef& target, bool down) {
        if (auto self = weak.lock()) self->HandleViewOnPress(target.get(), down);
    });
    // Ignored while two or more fingers are down, so a two-finger gesture does not also zoom.
    // Without an input manager the double click counts.
    Listen(_active, _sceneEvents->InputOnDoubleClick(), [weak](const InputRecieverRef&) {
        auto self = weak.lock();
        if (self && (!self->_d.Input || self->_d.Input->TouchCount() < 2)) Send(self->_d.ZoomCameraToCursor);
    });
    Listen(_active, _sceneEvents->InputOnDragStart(), [weak](const InputRecieverRef& target, const Vec2&) {
        if (auto self = weak.lock()) self->HandleViewOnDragStart(target.get());
    });
    Listen(_active, _sceneEvents->InputOnDragEnd(), [weak](const InputRecieverRef&) {
        if (auto self = weak.lock()) self->HandleViewOnDragEnd();
    });
    // Listened to just while the scene is active, so the creation queue and the hot keys pause on
    // deactivation.
    Listen(_active, _d.SceneView->OnUpdate(), [weak](float dt) {
        if (auto self = weak.lock()) self->HandleViewUpdate(dt);
    });
}

// Standing listeners and the event subscriptions stay, so model changes are still followed while
// the scene is inactive.
void SceneController::HandleOnDeactivate() { RemoveAll(_active); }

// Decides whether a drag that has just begun moves the camera; it moves no element itself. First
// elementDrag works out whether the drag belongs to the element, then the touch id decides. A
// target that maps to no scene object starts nothing.
void SceneController::HandleViewOnDragStart(InputReciever* target) {
    if (!_d.GameScene) return;
    auto* sceneObject = _d.GameScene->GetSceneObject(target);
    if (!sceneObject) return;
    auto* element = _d.GameScene->GetSceneElement(target);
    const auto mode = _d.DomainModel ? _d.DomainModel->Mode() : ModelMode::Undefined;
    bool elementDrag = true;
    // A hidden area can be dragged as an element in setup and preview. In other modes a drag on it
    // counts as a drag on the table.
    if (IGameScene::IsHiddenArea(element) && mode != ModelMode::Setup && mode != ModelMode::Preview) elementDrag = false;
    if (sceneObject->ObjectType() == SceneObjectType::SURFACE) elementDrag = false;
    // In the playing modes the element's permissions count. One that may not be selected gives the
    // drag to the camera unless it is a deck or bag. One that may be selected but not moved keeps
    // the drag, unless LeftControl goes down and it is no container.
    if (elementDrag && element && sceneObject->ObjectType() == SceneObjectType::ELEMENT &&
        (mode == ModelMode::Game || mode == ModelMode::Demo || mode == ModelMode::DemoGame)) {
        if (auto domain = element->DomainElement()) {
            const bool container = IsContainer(IGameScene::KindOf(element));
            if (!domain->AllowSelect()) elementDrag = container;
            else if (!domain->AllowMove())
                elementDrag = !(_d.Input && _d.Input->GetKeyDown(KeyCode::LeftControl) && !container);
        }
    }
    // Comes after the permission checks and overrides them: a locked element gives up the drag,
    // even if it is a deck or bag.
    if (elementDrag && _d.GameScene->IsLocked(element)) elementDrag = false;
    auto* camera = dynamic_cast<SceneCamera*>(_d.GameScene->Camera());
    if (!camera || !_d.Input) return;
    // Holding either Shift key keeps the camera still, whatever is under the pointer.
    if (_d.Input->GetKey(KeyCode::LeftShift) || _d.Input->GetKey(KeyCode::RightShift)) return;
    const int32_t touch = _d.Input->CurrentTouchId();
    const bool multiTouch = _d.Input->TouchCount() >= 2;
    // Touch -1 starts the camera on the bare table but not on an element that keeps its drag.
    // Touch -2 or two fingers start it in both cases.
    const bool start = elementDrag ? (touch == -2 || multiTouch) : (touch == -1 || touch == -2 || multiTouch);
    if (start) camera->Start();
}

// Runs for the end of each scene drag, including those that never started the camera, hence the
// IsActive test.
void SceneController::HandleViewOnDragEnd() {
    auto* camera = _d.GameScene ? dynamic_cast<SceneCamera*>(_d.GameScene->Camera()) : nullptr;
    if (camera && camera->IsActive()) camera->Stop();
}

// Handles the pointer's look and the menus. The release comes before the blocking checks below, so
// the click look is undone even if a detail view opened in between.
void SceneController::HandleViewOnPress(InputReciever* target, bool down) {
    if (!_d.GameScene) return;
    // The phone has no pointer of its own to show; the menus open all the same.
    auto* cursor = _d.GameScene->LocalCursor();
    if (!down) {
        if (cursor) cursor->SetCursorState(LocalCursorState::Pointer);
        return;
    }
    // A press does nothing while a detail is shown, elements are moving or the camera is zoomed.
    // An empty CameraZoomed counts as not zoomed; calling it would throw.
    if (_d.GameScene->DetailShown() || _d.GameScene->HasMovingElements() || (_d.CameraZoomed && _d.CameraZoomed())) return;
    if (cursor) cursor->SetCursorState(LocalCursorState::Click);
    if (!_d.Input || _d.Input->CurrentTouchId() != SecondaryButton) return;
    // The secondary button on the bare table (no element under it) opens the table's menu, on
    // every client.
    auto* element = _d.GameScene->GetSceneElement(target);
    if (!element) {
        if (_d.ShowContextMenu)
            _d.ShowContextMenu->Dispatch(
                std::make_shared<ContextMenuData>(ContextMenus::GlobalMenu, UICamera::LastEventPosition(), std::any()));
        return;
    }
    // On an element it opens the element's menu; on the phone the action panel offers the
    // element's actions instead.
    if (!Config::Instance().IsMobile()) ShowElementMenu(element);
}

void SceneController::ShowElementMenu(SceneElement* sceneElement) {
    if (!sceneElement || !_d.DomainModel) return;
    auto domain = sceneElement->DomainElement();
    if (!domain) return;
    // Read before Select, which may change the answer. With A and B selected by the local player,
    // a menu on A keeps both, while one on C drops A and B and leaves C.
    const bool own = domain->IsSelectedByCurrentUser();
    domain->Select();
    // A locked board stops here: it has been selected, but the other selections are kept and no
    // menu opens.
    if (_d.GameScene && _d.GameScene->IsLockedBoard(sceneElement)) return;
    if (!own) {
        // The others are collected first and deselected in a single call, so the selection does
        // not change while it is being walked. The clicked element is left out because Select may
        // already have added it.
        ModelExtensions::ElementList others;
        for (const auto& selected : DomainModelExtensions::GetSelected(_d.DomainModel))
            if (selected != domain) others.push_back(selected);
        if (!others.empty()) ModelExtensions::DeselectElements(_d.DomainModel, others);
    }
    if (_d.ShowContextMenu)
        _d.ShowContextMenu->Dispatch(std::make_shared<ContextMenuData>(ContextMenus::ElementMenu, UICamera::LastEventPosition(),
                                                                      Handle<SceneElement>(*sceneElement)));
}

void SceneController::ClickSound() {
    if (_d.Audio) _d.Audio->PlaySystemSound(SystemSounds::Click);
}

// The queue tests for an active scene itself, as this method is public, and it runs even without
// an input manager. The keys are tested independently, so several pressed in one frame all take
// effect.
void SceneController::HandleViewUpdate(float deltaTime) {
    if (_d.GameScene && _d.GameScene->IsActive() && _d.Elements) _d.Elements->UpdateQueue(deltaTime);
    if (!_d.Input) return;
    auto& input = *_d.Input;
    // Null means no particular target: the element under the pointer is used.
    if (input.GetKeyDown(KeyCode::Space)) ShowDetailForSelected(nullptr);
    // Does nothing, not even the click sound, unless the model's setup allows a hand.
    if (input.GetKeyDown(KeyCode::H) && _d.DomainModel && _d.DomainModel->Setup() && _d.DomainModel->Setup()->AllowHand) {
        ClickSound();
        Send(_d.TriggerHandVisibility);
    }
    if (input.GetKeyDown(KeyCode::F1)) {
        ClickSound();
        if (_d.Analytics) _d.Analytics->SendHotkeyFullHelpPressed();
        Send(_d.ShowHelpDialog, HelpMode::Defualt);
    }
    // The zoom lasts as long as the key is held: pressing sends the zoom, releasing sends the
    // return to default.
    if (input.GetKeyDown(KeyCode::Z)) ZoomToElement();
    if (input.GetKeyUp(KeyCode::Z)) Send(_d.UnzoomCameraToDefault);
    if (input.GetKeyDown(KeyCode::Escape)) {
        ClickSound();
        Send(_d.Abort);
    }
    if (input.GetKeyDown(KeyCode::Question) || input.GetKeyDown(KeyCode::Slash)) ShowElementHelpFor();
    if (input.GetKeyDown(KeyCode::I)) Send(_d.ShowGameRules);
}

// The hovered element decides just whether a sound plays. The zoom goes to the cursor even over
// empty table.
void SceneController::ZoomToElement() {
    auto* hovered = _d.GameScene && _d.GameScene->Hover() ? _d.GameScene->Hover()->CurrentHovered() : nullptr;
    if (hovered && _d.Audio)
        if (auto domain = hovered->DomainElement())
            _d.Audio->PlayElementSoundByAlias("Zoom", domain->RepresentativeElement(), 1.0f);
    Send(_d.ZoomCameraToCursor);
}

// Over an element, help for its kind is shown. Over a board or nothing at all, the camera help and
// the global element help are both requested.
void SceneController::ShowElementHelpFor() {
    // Help keys pressed over the interface open nothing.
    if (GameObject* hovered = PointerEventSystem::Instance().HoveredObject()) {
        const int32_t layer = hovered->Layer();
        if (layer == Layers::UI || layer == Layers::NameToLayer("PixelPerfectUI")) return;
    }
    auto* hovered = _d.GameScene && _d.GameScene->Hover() ? _d.GameScene->Hover()->CurrentHovered() : nullptr;
    if (hovered && IGameScene::KindOf(hovered) != GameElementType::Boards) {
        Send(_d.ShowElementHelp, std::shared_ptr<HelpRequestBase>(std::make_shared<SceneHelpRequest>(IGameScene::KindOf(hovered))));
        return;
    }
    Send(_d.ShowElementHelp,
         std::shared_ptr<HelpRequestBase>(std::make_shared<UIHelpRequest>(std::weak_ptr<Widget>(), UIHelp::CameraControl, false)));
    Send(_d.ShowElementsGlobalHelp);
}

// Opens the detail view for the target's element, or for the hovered one when target is null. Does
// nothing while a detail is already shown.
void SceneController::ShowDetailForSelected(InputReciever* target) {
    if (!_d.GameScene || _d.GameScene->DetailShown()) return;
    SceneElement* element = target ? _d.GameScene->GetSceneElement(target)
                                   : (_d.GameScene->Hover() ? _d.GameScene->Hover()->CurrentHovered() : nullptr);
    if (!element) return;
    // Taken before the element may be exchanged below, so for a deck the face sent is the deck's,
    // while the element shown is its representative.
    int32_t face = element->BottomFace();
    // A deck is shown through its representative element. An empty deck, or a representative
    // without a scene object, opens nothing.
    if (IGameScene::KindOf(element) == GameElementType::Decks) {
        auto deck = std::dynamic_pointer_cast<Deck>(element->DomainElement());
        if (!deck || deck->Elements().empty()) return;
        auto top = deck->RepresentativeElement();
        element = top && _d.Elements ? _d.Elements->GetByElement(top.get()) : nullptr;
    }
    // An element whose representation is not FlatReconstruction is replaced by the last selected
    // one. If there is none, no detail opens.
    if (element && element->DomainElement() && element->DomainElement()->Manifest() &&
        element->DomainElement()->Manifest()->Representation != RepresentationType::FlatReconstruction && _d.Elements)
        element = _d.Elements->GetLastSelected();
    if (!element) return;
    if (_d.Audio)
        if (auto domain = element->DomainElement())
            _d.Audio->PlayElementSoundByAlias("Zoom", domain->RepresentativeElement(), 1.0f);
    Send(_d.ShowElementDetail, std::static_pointer_cast<SceneElement>(element->shared_from_this()), face);
}

// Starts carrying elements from the hand onto the table. The first id leads: its bottom face is
// used for the whole group and its receiver takes over the pointer. An early return leaves both
// transfer flags as they were.
void SceneController::OnSceneElementOutUI(const std::vector<int32_t>& ids) {
    if (ids.empty()) {
        Log::Warn("elementsIds is null or zero. Fallback");
        return;
    }
    if (auto* cursor = _d.GameScene ? _d.GameScene->LocalCursor() : nullptr)
        cursor->SetCursorState(LocalCursorState::MoveFromHand);
    if (!_d.Util || !_d.Input || !_d.Elements) return;
    Vec3 point = _d.Util->ScreenToSurfacePoint(_d.Input->LastTouchPosition());
    auto* first = _d.Elements->GetById(ids.front());
    if (!first || !first->GetGameObject()) return;
    _d.Util->RepositionForDrag(ids, Vec3(point.x, 0, point.z), first->BottomFace(), Vec3(0));
    // Read after RepositionForDrag, and used instead of the given ids from here on. If nothing is
    // moving, no transfer begins.
    auto moving = _d.Elements->GetMoving();
    if (moving.empty()) return;
    std::vector<int32_t> movingIds;
    for (auto* element : moving)
        if (auto domain = element->DomainElement()) movingIds.push_back(domain->Id());
    Send(_d.StartTransferElementToTable, movingIds);
    for (auto* element : moving) element->SyncFace();
    // The pointer that dragged the picture out of the hand drags the element on the table
    // from now on, and its release there ends the transfer.
    if (auto* receiver = first->InputReciever()) {
        auto& pointers = PointerEventSystem::Instance();
        pointers.HandOverDrag(receiver->GetGameObject());
        pointers.HandOverPress(receiver->GetGameObject());
    }
    // Set last, once the elements are moving and the pointer has been handed over; TransferToTable
    // acts only on this flag. The second flag stays set until SetUnselectOnDropTransfer changes
    // it.
    _processHandTransfer = true;
    _unselectOnDropTransfer = true;
}

// The way back: elements dragged over the interface leave the table. Ids without a scene object
// are skipped.
void SceneController::OnSceneElementOverUI(const std::vector<int32_t>& ids) {
    if (ids.empty()) {
        Log::Warn("elementsIds is null or zero. Fallback");
        return;
    }
    for (int32_t id : ids) {
        Log::Debug("Over: elementsId {0}", id);
        auto* element = _d.Elements ? _d.Elements->GetById(id) : nullptr;
        if (!element) continue;
        // The drag is ended directly, without waiting for a release, and before the element is
        // deselected and hidden.
        if (auto* receiver = element->InputReciever()) receiver->OnDragEnd();
        element->DeselectElement();
        if (auto domain = element->DomainElement()) domain->Hide(false);
    }
    // Without this, the later release would reach TransferToTable, which shows the moving elements
    // on the table again.
    _processHandTransfer = false;
}

// Tells the release that ends a hand transfer from others. On the phone at most one touch may
// remain, so lifting one of three fingers does not end it. Elsewhere just touch -1 counts, so
// ending a secondary-button drag leaves the transfer pending.
void SceneController::OnElementDragEnd() {
    if (!_d.Input) return;
    const bool lastFinger = Config::Instance().IsMobile() ? _d.Input->TouchCount() <= 1 : _d.Input->CurrentTouchId() == -1;
    if (lastFinger) TransferToTable();
}

// Completes a pending hand transfer: the elements are shown in the model, then their ids are sent.
// Without one it just clears the flag, so a drag end and a focus change in a row transfer once.
void SceneController::TransferToTable() {
    if (_processHandTransfer && _d.Elements) {
        std::vector<int32_t> ids;
        // The moving elements are looked up again at the drop, so the ids sent may differ from
        // those announced at the start.
        for (auto* element : _d.Elements->GetMoving())
            if (auto domain = element->DomainElement()) {
                domain->Show();
                ids.push_back(domain->Id());
            }
        Send(_d.TransferElementToTable, ids);
    }
    _processHandTransfer = false;
}

}  // namespace cv
