/*
 * Turns drags onto elements into decks, takes cards out of decks, and keeps the decks' scene
 * objects in line with the model. A drag over an allowed target stores and highlights it; the
 * drag's end checks that target again and either pushes into its deck or requests a new one. Model
 * events then rebuild, move or remove the scene objects, for local and remote changes alike. The
 * hovered deck and the take count link the wheel, the cursor and the start of a drag. Init needs
 * an owning shared_ptr and, like the handlers, works around absent dependencies.
 */
#include "scene/controllers/DeckController.h"

#include <algorithm>
#include <string>

#include "app/signals/DomainSignals.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/DomainModelExtensions.h"
#include "core/GeneralExtensions.h"
#include "core/IRoutineRunner.h"
#include "core/audio/IAudioManager.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/ILocalCursor.h"
#include "core/input/InputReciever.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/ModelInfo.h"
#include "model/containers/Deck.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/states/ContainerStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "scene/GameElements.h"
#include "scene/IGameScene.h"
#include "scene/IMenuService.h"
#include "scene/ISceneCamera.h"
#include "scene/ISceneUtil.h"
#include "scene/SceneConfig.h"
#include "scene/controllers/IElementHover.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "scene/view/ElementHighlightView.h"
#include "scene/view/ElementSelectionView.h"
#include "scene/view/ISceneView.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ElementKindRecords.h"
#include "service/records/ManifestInfo.h"

namespace cv {

namespace {
using Names = Model::Events;

bool IsDeck(const SceneElement* element) {
    return element && element->DomainElement() && element->DomainElement()->GetElementType() == GameElementType::Decks;
}
// Null unless the element both reports the deck type and really is a Deck, so one test of the
// result covers both.
Deck* DeckOf(const SceneElement* element) {
    return IsDeck(element) ? dynamic_cast<Deck*>(element->DomainElement().get()) : nullptr;
}
bool IsElementObject(const SceneElement* element) {
    return element && element->ObjectType() == SceneObjectType::ELEMENT;
}
// The per-element deck permissions count only in these three modes. Without a model the mode is
// Undefined and they are not enforced.
bool PermissionsApply(const Model* model) {
    const ModelMode mode = model ? model->Mode() : ModelMode::Undefined;
    return mode == ModelMode::Game || mode == ModelMode::Demo || mode == ModelMode::DemoGame;
}
// An element without a model object counts as forbidding, so where permissions apply it blocks the
// drop.
bool AllowsPutToDeck(const SceneElement* element) {
    auto domain = element ? element->DomainElement() : nullptr;
    return domain && domain->ConstBehaviour().AllowPutToDeck;
}
// Elements without a model object are left out, so the result can be shorter than the input and
// its indexes need not match.
IGameScene::ElementList Domains(const std::vector<SceneElement*>& elements) {
    IGameScene::ElementList list;
    for (SceneElement* element : elements)
        if (element && element->DomainElement()) list.push_back(element->DomainElement());
    return list;
}
Vector3 ToVector(const Vec3& v) { return Vector3(v.x, v.y, v.z); }

// The routine that removes a deck's scene object a frame after its last card went.
Routine RemoveNextFrame(std::weak_ptr<DeckController> controller, Handle<SceneElement> deck,
                        std::function<void(DeckController&, SceneElement&)> remove) {
    // Controller and deck may both be gone after the wait. They are therefore held weakly and
    // looked up again here, and nothing happens if either is missing.
    co_yield Wait::NextFrame();
    auto self = controller.lock();
    SceneElement* live = deck.Get();
    if (self && live) remove(*self, *live);
}
// The list is taken by value: the coroutine keeps its own copy across the wait, while the caller's
// list is gone by then. The model is a plain pointer and must outlive the wait.
Routine SimulateAtEndOfFrame(Model* model, IGameScene::ElementList elements) {
    co_yield Wait::EndOfFrame();
    ModelExtensions::SimulatePhysics(model, elements);
}
}  // namespace

// A caller may supply its own lookup; otherwise the last pointer raycast is used. It gives null
// when the hit object no longer exists, which the end of a drag treats as no drop.
DeckController::DeckController(Dependencies dependencies) : _d(std::move(dependencies)) {
    if (!_d.ObjectUnderPointer)
        _d.ObjectUnderPointer = [] { return PointerEventSystem::Instance().LastRaycastHit().Object.lock(); };
}

DeckController::~DeckController() { Dispose(); }

// Begins with Dispose so that repeated calls leave one set of listeners. The handlers hold the
// controller weakly and do nothing once it is gone.
void DeckController::Init() {
    Log::Debug("Initializing deck operations controller");
    Dispose();
    // The drag events come from the scene view itself, if it is also an input dispatcher. If it is
    // not, the drag listeners are left out and the rest still works.
    _sceneEvents = dynamic_cast<IInputDispatcher*>(_d.SceneView.get());
    std::weak_ptr<DeckController> weak = weak_from_this();
    auto call = [weak](auto method) { return ListenerSet::Calling(weak, method); };
    if (_sceneEvents) {
        _listeners.Listen(_sceneEvents->InputOnDragOver(), call(&DeckController::HandleDragOver));
        _listeners.Listen(_sceneEvents->InputOnDragOut(), call(&DeckController::HandleDragOut));
    }
    if (IElementHover* hover = _d.GameScene ? _d.GameScene->Hover() : nullptr) {
        _listeners.Listen(hover->ElementOnSetHover(), call(&DeckController::HandleSetHover));
        _listeners.Listen(hover->ElementOnResetHover(), call(&DeckController::HandleResetHover));
    }
    if (_d.Input) _listeners.Listen(_d.Input->Dispatcher().OnMouseScrollDiscrete(), call(&DeckController::HandleScroll));
    if (_d.SceneView) _listeners.Listen(_d.SceneView->OnUpdate(), call(&DeckController::HandleViewUpdate));
    // The menu service is asked for at each signal instead of being kept, so it may be created
    // after this controller.
    _listeners.Listen(_d.DealCards, [weak](const std::shared_ptr<IContainer>& container, int32_t count) {
        auto self = weak.lock();
        auto menu = self && self->_d.MenuService ? self->_d.MenuService() : nullptr;
        if (menu) menu->GiveElementsFixed(container.get(), count);
    });
    _listeners.Listen(_d.TakeCard, [weak](const std::shared_ptr<Element>& element) {
        auto self = weak.lock();
        auto menu = self && self->_d.MenuService ? self->_d.MenuService() : nullptr;
        SceneElement* scene = self && self->_d.Elements && element ? self->_d.Elements->GetByElement(element.get()) : nullptr;
        if (menu && scene) menu->TakeToHand(scene);
    });
    _listeners.Listen(_d.HideElementActions, call(&DeckController::HandleHideActions));
    if (_d.Events) {
        for (std::string_view name : {Names::DeckPushed, Names::DeckPop, Names::DeckShuffled, Names::DeckValidate,
                                      Names::DeckInvalidate})
            _d.Events->Subscribe(shared_from_this(), name);
        _subscribed = true;
    }
}

// Safe to repeat, because the flag is cleared after the first pass. Unsubscribing needs an owning
// pointer, which lock() can no longer give during destruction; the events are therefore given up
// only while the controller is still owned.
void DeckController::Dispose() {
    _listeners.RemoveAll();
    if (_subscribed && _d.Events)
        if (auto self = weak_from_this().lock()) _d.Events->Unsubscribe(self);
    _subscribed = false;
    _sceneEvents = nullptr;
}

bool DeckController::AbleInteract() const { return ModelExtensions::AbleInteract(_d.DomainModel); }

bool DeckController::ShiftHeld() const {
    return _d.Input && (_d.Input->GetKey(KeyCode::LeftShift) || _d.Input->GetKey(KeyCode::RightShift));
}

// Drags with several fingers must not pop or drop cards. Mobile counts the touches, other
// platforms look at the current touch id, and without an input manager the pointer counts as
// single.
bool DeckController::SinglePointer() const {
    if (!_d.Input) return true;
    return Config::Instance().IsMobile() ? _d.Input->TouchCount() < 2 : _d.Input->CurrentTouchId() == -1;
}

// ---- Model events ------------------------------------------------------------------------

bool DeckController::Process(const std::shared_ptr<Event>& e) {
    if (!e) return true;
    Log::Debug(Format("Got Model event: '{0}'", e->Name()));
    const std::string_view name = e->Name();
    if (name == Names::DeckPushed) {
        HandleDeckPushed(e);
    } else if (name == Names::DeckPop) {
        HandleDeckPop(e);
    } else if (name == Names::DeckShuffled) {
        if (auto typed = std::dynamic_pointer_cast<EventOf<std::shared_ptr<Deck>>>(e)) HandleDeckShuffled(typed->Args());
    } else if (name == Names::DeckValidate) {
        HandleDeckValidated(e);
    } else if (name == Names::DeckInvalidate) {
        HandleDeckInvalidated(e);
    }
    // The result is true for each event, known or not, and also when a handler gave up early.
    return true;
}

// Works in a fixed order: the pushed elements take their new state and face, then the deck's mesh
// is rebuilt, then the deck is placed by its old and new size. Elements without a scene object are
// skipped.
void DeckController::HandleDeckPushed(const std::shared_ptr<Event>& e) {
    auto typed = std::dynamic_pointer_cast<Names::DeckPushedEvent>(e);
    if (!typed) return;
    const auto& deck = typed->Args();
    if (!deck) {
        Log::Error("Got deck added event from model. But Deck is null");
        return;
    }
    if (!_d.Elements) return;
    for (const auto& element : typed->Elements) {
        SceneElement* scene = element ? _d.Elements->GetById(element->Id()) : nullptr;
        if (!scene) continue;
        scene->UpdateState();
        scene->SyncFace();
    }
    SceneElement* sceneDeck = _d.Elements->GetById(deck->Id());
    if (!sceneDeck) return;
    // Rebuilding the mesh makes the collider anew: each size is read from the one of its time.
    auto boxSize = [&] {
        // A deck without a view or a box collider reports a zero size instead of failing.
        auto* box = sceneDeck->View() ? dynamic_cast<BoxCollider*>(sceneDeck->View()->Collider()) : nullptr;
        return box ? box->Size() : Vec3(0);
    };
    const Vec3 oldSize = boxSize();
    sceneDeck->UpdateMesh();
    const Vec3 newSize = boxSize();
    // Must follow UpdateMesh, since the new size exists only after the rebuild, and the old size
    // must have been read before it.
    if (_d.Util) sceneDeck->SetLocalPosition(_d.Util->GetDeckPosition(*sceneDeck, oldSize, newSize));
    sceneDeck->SyncFace();
}

// Syncs the popped elements first and the deck after them, then decides by id and remaining count
// whether the deck stays. This runs for pops by any player; the steps that change the model
// further are kept to the one who popped.
void DeckController::HandleDeckPop(const std::shared_ptr<Event>& e) {
    auto typed = std::dynamic_pointer_cast<Names::DeckPopEvent>(e);
    if (!typed || !typed->Args() || !_d.Elements) return;
    const auto& deck = typed->Args();
    const auto& initiator = e->InitiatedBy();
    const auto& current = _d.DomainModel ? _d.DomainModel->CurrentPlayer() : nullptr;
    // Requires a current player, so a pop without an initiator is not taken for a local one when
    // both are null.
    const bool local = current && initiator == current;
    Log::Debug(Format("Got deck pop event from model. Deck '{0}' now contains '{1}' elements.", deck->Id(), deck->Count()));
    for (const auto& element : typed->Elements) {
        SceneElement* scene = element ? _d.Elements->GetById(element->Id()) : nullptr;
        if (!scene) continue;
        const float y = element->State() ? element->State()->Position().Y : 0;
        Log::Debug(Format(">>>>>>>> Popped element id '{0}', Y '{1}'.", element->Id(), y));
        element->ElementPoped(initiator);
        scene->UpdateState();
        scene->SyncTransformFromModel();
        scene->SyncFace();
    }
    SceneElement* sceneDeck = _d.Elements->GetById(deck->Id());
    if (!sceneDeck) return;
    sceneDeck->SyncTransformFromModel();
    // A deck with a negative id goes after any pop, whoever made it and whatever it still holds.
    if (sceneDeck->Id() < 0) {
        RemoveDeckNextFrame(sceneDeck->Id());
        return;
    }
    if (deck->Count() > 0) {
        sceneDeck->UpdateMesh();
        sceneDeck->SyncFace();
        // One card is no deck, so the last one is taken out as well. With 3 cards and 2 taken,
        // Count() is 1 and this pops the third. Only the player who made the pop does it;
        // otherwise each client would pop the same card again.
        if (local && deck->Count() == 1) deck->Pop();
    } else if (local) {
        // The local player's empty deck is hidden now and removed a frame later; one emptied by
        // somebody else is removed at once.
        RemoveDeckNextFrame(sceneDeck->Id());
    } else {
        RemoveDeck(*sceneDeck);
    }
    // Applies when the pop left elements moving with the local player: the deck they came from
    // must not stay selected along with them.
    if (local && _d.GameScene && _d.GameScene->HasMovingElements()) deck->Deselect();
}

// Only plays the animation. No state, face or mesh is synced here.
void DeckController::HandleDeckShuffled(const std::shared_ptr<Deck>& deck) {
    SceneElement* scene = deck && _d.Elements ? _d.Elements->GetById(deck->Id()) : nullptr;
    if (scene && scene->View()) scene->View()->AnimateShuffle();
}

// The id is read first because removing the model element may already take the scene object away.
// From then on the reference is not used; a fresh lookup by id decides whether there is still
// something to remove.
void DeckController::RemoveDeck(SceneElement& sceneDeck) {
    const int32_t id = sceneDeck.Id();
    if (auto element = sceneDeck.DomainElement()) element->Remove();
    if (!_d.Elements) return;
    if (SceneElement* registered = _d.Elements->GetById(id))
        _d.Elements->Remove(std::static_pointer_cast<SceneElement>(registered->shared_from_this()));
}

// Until the routine runs, the deck is made invisible and its collider is switched off, so for that
// frame it can be neither seen nor hit. Without a routine runner nothing is hidden or removed.
void DeckController::RemoveDeckNextFrame(int32_t deckId) {
    SceneElement* sceneDeck = _d.Elements ? _d.Elements->GetById(deckId) : nullptr;
    if (!sceneDeck || !_d.Routines) return;
    if (ElementView* view = sceneDeck->View()) {
        if (Transform* mesh = view->MeshContainer()) mesh->GetGameObject()->SetActive(false);
        if (Collider* collider = view->Collider()) collider->SetEnabled(false);
    }
    // The deck is passed as a handle, not a reference, because it may be destroyed before the next
    // frame.
    _d.Routines->StartCoroutine(RemoveNextFrame(weak_from_this(), Handle<SceneElement>(*sceneDeck),
                                                [](DeckController& self, SceneElement& deck) { self.RemoveDeck(deck); }));
}

// Replaces the scene object with one made for the validated deck. Online the old object is looked
// up by the temporary id, in other modes by the deck's own: with temporary id 7 and deck id 40,
// online play looks for 7 and the others for 40. The new object is added even if no old one was
// found.
void DeckController::HandleDeckValidated(const std::shared_ptr<Event>& e) {
    auto typed = std::dynamic_pointer_cast<Names::DeckValidatedEvent>(e);
    if (!typed) return;
    Log::Debug("Validate scene deck event, temporary deck id: " + std::to_string(typed->TemporaryId));
    const auto& deck = typed->Args();
    if (!deck || !_d.Elements) return;
    const bool online = Config::Instance().PlayMode() == PlayMode::Online;
    SceneElement* old = _d.Elements->GetById(online ? typed->TemporaryId : deck->Id());
    if (old) {
        Log::Debug("Scene deck found: " + std::to_string(old->Id()));
        _d.Elements->Remove(std::static_pointer_cast<SceneElement>(old->shared_from_this()));
    }
    _d.Elements->Add(deck);
}

// Undoes a deck: its elements go back to their model state and place, physics takes them over at
// the end of the frame, and the scene deck is removed. That deck is looked up by its temporary id
// in every play mode.
void DeckController::HandleDeckInvalidated(const std::shared_ptr<Event>& e) {
    auto typed = std::dynamic_pointer_cast<Names::DeckInvalidateEvent>(e);
    if (!typed || !typed->Args() || !_d.Elements) return;
    const auto& deck = typed->Args();
    IGameScene::ElementList released;
    if (_d.DomainModel)
        for (const auto& element : _d.DomainModel->Elements()) {
            const auto& ids = deck->Elements();
            // The deck holds ids, so its elements are found by searching that list for each
            // element of the model. The cost grows with the product of both counts.
            if (!element || std::find(ids.begin(), ids.end(), element->Id()) == ids.end()) continue;
            SceneElement* scene = _d.Elements->GetByElement(element.get());
            if (!scene) continue;
            const float y = element->State() ? element->State()->Position().Y : 0;
            Log::Debug(Format(">>>>>>>> Element from invalidated deck, id '{0}', Y '{1}'.", element->Id(), y));
            scene->UpdateState();
            scene->SyncTransformFromModel();
            // Only elements that have a scene object are handed to physics.
            released.push_back(element);
        }
    // Deferred to the end of the frame, so the simulation starts after all transforms were synced
    // and the scene deck was removed.
    if (_d.Routines) _d.Routines->StartCoroutine(SimulateAtEndOfFrame(_d.DomainModel, released));
    Log::Debug("Searching for deck: " + std::to_string(typed->TemporaryId));
    SceneElement* found = _d.Elements->GetById(typed->TemporaryId);
    Log::Debug(std::string("Searching for deck, found: ") + (found ? "True" : "False"));
    if (found) {
        Log::Debug("Scene deck found, removing: " + std::to_string(found->Id()));
        _d.Elements->Remove(std::static_pointer_cast<SceneElement>(found->shared_from_this()));
    }
}

// ---- Hover and take count ----------------------------------------------------------------

void DeckController::HandleSetHover(const std::shared_ptr<SceneElement>& element) {
    // Hovering switches the camera's wheel zoom off, so that the wheel changes the take count
    // alone. HandleResetHover switches it on again.
    Deck* deck = DeckOf(element.get());
    if (!AbleInteract() || !deck) return;
    _hovered = element;
    if (ISceneCamera* camera = _d.GameScene ? _d.GameScene->Camera() : nullptr) camera->SetScrollEnebled(false);
    if (_d.Cursor) _d.Cursor->ShowCount(std::to_string(deck->Count()));
    // Not scrolled yet, so a take count of 1 shows no label.
    UpdateTakeInfo(deck->Count(), false);
}

void DeckController::HandleResetHover(const std::shared_ptr<SceneElement>& element) {
    // Without a hovered deck there is nothing to undo, and the cursor and the camera are left as
    // they are.
    if (!_hovered || !AbleInteract() || !DeckOf(element.get())) return;
    _hovered.Reset();
    if (_d.Cursor) {
        _d.Cursor->HideInfo();
        _d.Cursor->HideCount();
    }
    if (ISceneCamera* camera = _d.GameScene ? _d.GameScene->Camera() : nullptr) camera->SetScrollEnebled(true);
}

// Sends on the raw sum, which may lie outside the range; UpdateTakeCount limits it. An offset of 0
// counts as a step up.
void DeckController::HandleScroll(float offset) {
    SceneElement* hovered = _hovered.Get();
    if (!AbleInteract() || !hovered || !hovered->DomainElement()) return;
    UpdateTakeCount(*hovered->DomainElement(), _takeCount + (offset >= 0 ? 1 : -1));
}

// Limits the count to what the deck holds: with 5 cards a request for 6 gives 5 and one for 0
// gives 1. Elements that are not decks are ignored. The deck is deselected even if the count stays
// the same.
void DeckController::UpdateTakeCount(Element& element, int32_t newTakeCount) {
    auto* deck = dynamic_cast<Deck*>(&element);
    if (!deck) return;
    if (deck->IsSelected()) deck->Deselect();
    // An empty deck has nothing to take: 0, not a range whose lower end is above its upper.
    const int32_t count = deck->Count();
    const int32_t clamped = count < 1 ? 0 : std::clamp(newTakeCount, 1, count);
    // At the ends of the range further steps change nothing, so they make no sound and do not
    // refresh the menu. The label below is still written.
    if (clamped != _takeCount) {
        _takeCount = clamped;
        if (_d.Audio) _d.Audio->PlaySystemSound(SystemSounds::batch_quantity);
        if (auto menu = _d.MenuService ? _d.MenuService() : nullptr) menu->UpdateElementActions(deck);
    }
    UpdateTakeInfo(count, true);
}

void DeckController::UpdateTakeInfo(int32_t count, bool scrolled) {
    if (!_d.Cursor) return;
    // The threshold depends on the cause: hovering shows the label from 2 up, while scrolling
    // shows "Take 1" too, so that a step down to 1 is visible. An empty deck clears the label.
    if (count >= 1 && _takeCount > (scrolled ? 0 : 1)) _d.Cursor->ShowInfo("Take " + std::to_string(_takeCount));
    else _d.Cursor->ShowInfo("");
}

void DeckController::HandleHideActions(const std::shared_ptr<SceneElement>& element) {
    // The null test matters: without it a null element would match when no deck is hovered, and
    // the take count would be reset.
    if (element && element.get() == _hovered.Get()) _takeCount = 1;
}

// Picks the Shift icon anew each frame. A highlighted drop target comes before a hovered deck, and
// when neither applies the icon is cleared.
void DeckController::HandleViewUpdate(float) {
    if (!_d.Cursor) return;
    const LocalCursorIcon icon = _d.Cursor->GetCursorIcon();
    if (ShiftHeld()) {
        SceneElement* target = _dropTarget.Get();
        // The highlight must be tested too, because leaving a target clears its highlight but
        // keeps it stored in _dropTarget.
        if (target && target->Highlight() && target->Highlight()->IsHighlighted()) {
            _d.Cursor->SetIcon(LocalCursorIcon::ToBottom);
            return;
        }
        if (SceneElement* hovered = _hovered.Get()) {
            // The lock icons take precedence and stay, even with Shift held.
            if (icon == LocalCursorIcon::Lock || icon == LocalCursorIcon::Unlock) return;
            if (!(hovered->Selection() && hovered->Selection()->IsSelected())) {
                _d.Cursor->SetIcon(LocalCursorIcon::FromBottom);
                return;
            }
        }
    }
    // Clears only the two icons set here, so an icon set elsewhere survives.
    if (icon == LocalCursorIcon::ToBottom || icon == LocalCursorIcon::FromBottom) _d.Cursor->SetIcon(LocalCursorIcon::None);
}

// ---- Drag over and out -------------------------------------------------------------------

bool DeckController::DecksAllowed(const std::vector<SceneElement*>& moving, SceneElement& target) const {
    // Answers for the target alone where permissions are concerned. The dragged elements' own
    // permissions are tested at the end of the drag.
    if (!_d.Elements || !_d.Elements->CanGroupBeCombined(moving, &target)) return false;
    const auto& setup = _d.DomainModel ? _d.DomainModel->Setup() : nullptr;
    // With decks switched off, cards may still join an existing deck, but two loose elements may
    // not form a new one.
    if (setup && !setup->AllowDecks && !IsDeck(&target)) return false;
    if (PermissionsApply(_d.DomainModel)) return AllowsPutToDeck(&target);
    return true;
}

// Remembers and highlights the element under the drag if everything that moves may be combined
// with it. Holding Control turns this off, so elements can be laid on each other without forming a
// deck.
void DeckController::HandleDragOver(const std::shared_ptr<InputReciever>& target, const std::shared_ptr<GameObject>& dragged) {
    if (!AbleInteract() || !_d.GameScene) return;
    const auto& setup = _d.DomainModel ? _d.DomainModel->Setup() : nullptr;
    if (setup && !setup->AllowDecks) return;
    if (_d.Input && (_d.Input->GetKey(KeyCode::LeftControl) || _d.Input->GetKey(KeyCode::RightControl))) return;
    auto draggedReceiver = dragged ? dragged->GetComponent<InputReciever>() : nullptr;
    SceneElement* draggedElement = _d.GameScene->GetSceneElement(draggedReceiver.get());
    if (!draggedElement) return;
    SceneElement* over = _d.GameScene->GetSceneElement(target.get());
    // The dragged element can be reported as its own target and must not be combined with itself.
    if (!IsElementObject(over) || over == draggedElement || !_d.Elements) return;
    if (!DecksAllowed(_d.Elements->GetMoving(), *over)) return;
    _dropTarget = Handle<SceneElement>(*over);
    if (over->Highlight()) over->Highlight()->SetHighlight(true);
    if (_d.PushCard) _d.PushCard->Dispatch(std::static_pointer_cast<SceneElement>(over->shared_from_this()), true);
}

// Clears the highlight but not _dropTarget. The end of the drag therefore relies on the highlight
// to tell a current target from one already left.
void DeckController::HandleDragOut(const std::shared_ptr<InputReciever>& target, const std::shared_ptr<GameObject>& dragged) {
    if (!AbleInteract() || !_d.GameScene) return;
    if (_d.Input && (_d.Input->GetKey(KeyCode::LeftControl) || _d.Input->GetKey(KeyCode::RightControl))) return;
    SceneElement* left = _d.GameScene->GetSceneElement(target.get());
    auto draggedReceiver = dragged ? dragged->GetComponent<InputReciever>() : nullptr;
    SceneElement* draggedElement = _d.GameScene->GetSceneElement(draggedReceiver.get());
    if (!left || left == draggedElement) return;
    if (left->Highlight()) left->Highlight()->SetHighlight(false);
    if (_d.PushCard) _d.PushCard->Dispatch(std::static_pointer_cast<SceneElement>(left->shared_from_this()), false);
}

// ---- Drag start and end ------------------------------------------------------------------

void DeckController::HandleViewOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2&) {
    if (!AbleInteract() || !SinglePointer() || !_d.GameScene) return;
    SceneElement* element = _d.GameScene->GetSceneElement(target.get());
    Deck* deck = IsElementObject(element) ? DeckOf(element) : nullptr;
    // A selected, unlocked deck is not opened, so its drag can move it as a whole. An unselected
    // or a locked one gives up cards instead, if it allows interaction.
    if (!deck || (deck->IsSelected() && !deck->IsLocked()) || !deck->AllowInteract()) return;
    // Older selections are dropped before the pop, so they do not mix with the cards taken. The
    // deck itself is skipped.
    if (_d.Elements)
        for (SceneElement* selected : _d.Elements->GetSelected())
            if (selected->Id() != element->Id() && selected->DomainElement()) selected->DomainElement()->Deselect();
    // Shift is passed on here, in line with the FromBottom icon shown while hovering.
    if (_d.Util) _d.Util->PopFromContainer(*element, _takeCount, Vec3(0), ShiftHeld());
}

// False means the drop was not for a deck and nothing has been changed yet; all such tests come
// before StopMove. True means it was dealt with here, including a drop refused because the target
// cannot be controlled.
bool DeckController::HandleViewOnDragEnd(const std::shared_ptr<InputReciever>& target) {
    if (!AbleInteract() || !SinglePointer() || !_d.GameScene || !_d.Elements) return false;
    SceneElement* dropped = _d.GameScene->GetSceneElement(target.get());
    SceneElement* dropTarget = _dropTarget.Get();
    if (!IsElementObject(dropped) || !dropTarget) return false;
    // The pointer must still be over the target at release. An element can be hit through its main
    // or its upright receiver, and either will do.
    auto under = _d.ObjectUnderPointer();
    const InputReciever* main = dropTarget->InputReciever();
    const InputReciever* upright = dropTarget->VerticalInputReciever();
    if (!under || ((!main || main->GetGameObject() != under.get()) && (!upright || upright->GetGameObject() != under.get())))
        return false;
    const std::vector<SceneElement*> moving = _d.Elements->GetMoving();
    // Here each dragged element needs the permission as well as the target; a single one that
    // lacks it refuses the whole drop.
    if (PermissionsApply(_d.DomainModel)) {
        if (!AllowsPutToDeck(dropTarget)) return false;
        for (SceneElement* element : moving)
            if (!AllowsPutToDeck(element)) return false;
    }
    // Tested again because the target may have been left, or the moving group may have changed,
    // since the drag came over it.
    if (!dropTarget->Highlight() || !dropTarget->Highlight()->IsHighlighted() ||
        !_d.Elements->CanGroupBeCombined(moving, dropTarget))
        return false;
    // From here on the drop is taken over: movement stops first, then the local player's control
    // is released, and only then is the target tried.
    for (SceneElement* element : moving) element->StopMove();
    const IGameScene::ElementList movingElements = Domains(moving);
    ModelExtensions::RemoveControl(_d.DomainModel, movingElements);
    if (!dropTarget->DomainElement() || !dropTarget->DomainElement()->AbleForControl()) {
        // The target became another player's: the dragged elements fall where they are, as on
        // a plain release, instead of hanging stopped in the air.
        ModelExtensions::SimulatePhysics(_d.DomainModel, movingElements);
        return true;
    }
    std::vector<int32_t> ids;
    for (SceneElement* element : moving) {
        auto domain = element->DomainElement();
        if (!domain) continue;
        if (auto* deck = IsDeck(element) ? dynamic_cast<Deck*>(domain.get()) : nullptr) {
            // Read before the pop, while the deck still has its cards and state.
            const uint8_t face = deck->DeckState() ? deck->DeckState()->BottomFace() : 0;
            // Takes out all cards, so a dragged deck joins as its single cards and not as a deck
            // within a deck.
            auto popped = deck->PopN(deck->Count());
            if (!popped) continue;
            // The facing decides the order in which the cards join: popped ids 3, 2, 1 are added
            // as 1, 2, 3 when the face is 0, and as popped otherwise.
            if (face == 0) std::reverse(popped->begin(), popped->end());
            ids.insert(ids.end(), popped->begin(), popped->end());
        } else {
            ids.push_back(domain->Id());
        }
    }
    if (IsDeck(dropTarget)) DropOntoDeck(*dropTarget, ids);
    else DropOntoElement(*dropTarget, std::move(ids));
    _dropTarget.Reset();
    return true;
}

// Shift and the menu's stacking mode have the same effect, and either one is enough. Without a
// menu service only Shift counts.
bool DeckController::StackUnder() {
    if (ShiftHeld()) return true;
    auto menu = _d.MenuService ? _d.MenuService() : nullptr;
    return menu && menu->DeckStackMod();
}

// Uses the existing deck, so no new one is requested; its mesh and position follow from the
// DeckPushed event. Afterwards the deck is deselected and its collisions are collected before
// being dispatched.
void DeckController::DropOntoDeck(SceneElement& target, const std::vector<int32_t>& ids) {
    auto* deck = DeckOf(&target);
    if (!deck) return;
    const auto elements = DomainModelExtensions::GetElementsById(_d.DomainModel, ids);
    if (StackUnder()) deck->PushToBack(elements);
    else deck->Push(elements);
    deck->Deselect();
    if (_d.GameScene) {
        _d.GameScene->CollectCollisions({&target}, false);
        _d.GameScene->DispatchCollisions();
    }
}

// Requests a new deck from the target and the dropped cards. Place, rotation, scale and face come
// from the target, so the deck appears where the target lay.
void DeckController::DropOntoElement(SceneElement& target, std::vector<int32_t> ids) {
    auto domain = target.DomainElement();
    if (!domain || !domain->State() || !_d.DomainModel) return;
    const uint8_t face = domain->State()->BottomFace();
    // The target's id goes to the end when stacking under with face 0, or on top with another
    // face; otherwise it goes to the front. Dropping 7 and 8 on 5 with face 0 gives 5, 7, 8, and
    // 7, 8, 5 when stacking under. Another face swaps the two results.
    if (StackUnder() == (face == 0)) ids.push_back(domain->Id());
    else ids.insert(ids.begin(), domain->Id());

    const auto& manifest = domain->Manifest();
    GameElementType kind = domain->GetElementType();
    // A random element is measured as the kind it contains, if its manifest names one.
    if (kind == GameElementType::RandomElement)
        kind = manifest && manifest->RandomElementInfo ? manifest->RandomElementInfo->ElementsType
                                                       : GameElementType::RandomElement;
    const Vector3 source = manifest && manifest->BoundingBox ? *manifest->BoundingBox : Vector3();
    // The target's id is already in the list, so two cards dropped on one are measured as a deck
    // of three.
    const Vector3 bounding = ElementMeshFactory::GetDeckBounding(source, static_cast<int32_t>(ids.size()), kind);
    const Collider* collider = target.View() ? target.View()->Collider() : nullptr;
    const Vec3 oldSize = collider ? collider->WorldBounds().Size() : Vec3(0);
    const Vec3 newSize(bounding.X, bounding.Z + 2 * SceneConfig::COLLIDER_GAP, bounding.Z);
    const Vec3 position = _d.Util ? _d.Util->GetDeckPosition(target, oldSize, newSize) : target.GetTransform().LocalPosition();
    _d.DomainModel->RequestCreateDeck(ids, ToVector(position), domain->State()->Rotation(), domain->State()->Scale(), face);
    // Clears the selection left by the drag after the request was sent.
    for (const auto& selected : DomainModelExtensions::GetSelected(_d.DomainModel)) selected->Deselect();
    // Hidden until the new deck's object shows them; a refused deck shows them again.
    for (int32_t id : ids)
        if (id != domain->Id())
            if (SceneElement* scene = _d.Elements ? _d.Elements->GetById(id) : nullptr) scene->SetActive(false);
}

}  // namespace cv
