/*
 * Lets the player drag elements out of a bag, drop elements into it and choose with the wheel how
 * many to take. Dragging over a bag stores it as the drop target and highlights it; the drag's end
 * accepts the drop only while that highlight is on. Hovering selects the bag the wheel acts on.
 * The changes themselves are made in the model, whose push and pop events come back through
 * Process and bring the scene elements into line. Init needs the controller to be owned by a
 * shared_ptr, because it subscribes itself to the model's events.
 */
#include "scene/controllers/BagController.h"

#include <algorithm>
#include <string>

#include "app/signals/DomainSignals.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/DomainModelExtensions.h"
#include "core/audio/IAudioManager.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/ILocalCursor.h"
#include "core/input/InputReciever.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/scene/GameObject.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/containers/Bag.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/states/ElementStateInfo.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/IMenuService.h"
#include "scene/ISceneCamera.h"
#include "scene/ISceneUtil.h"
#include "scene/controllers/IElementHover.h"
#include "scene/elements/SceneElement.h"
#include "scene/view/ElementHighlightView.h"
#include "scene/view/ElementSelectionView.h"
#include "scene/view/ISceneView.h"
#include "service/records/BehaviourInfo.h"

namespace cv {
namespace {
using Names = Model::Events;
constexpr const char* BagOpen = "BagOpen";
constexpr const char* BagClose = "BagClose";

bool IsBag(const SceneElement* element) { return element && IGameScene::KindOf(element) == GameElementType::Bags; }

// Null both for a null element and for one whose domain element is not a bag, so callers test only
// the result.
std::shared_ptr<Bag> BagElement(const SceneElement* element) {
    return element ? std::dynamic_pointer_cast<Bag>(element->DomainElement()) : nullptr;
}

bool Highlighted(const SceneElement& element) {
    ElementHighlightView* highlight = element.Highlight();
    return highlight && highlight->IsHighlighted();
}

void SetHighlight(SceneElement& element, bool on) {
    if (ElementHighlightView* highlight = element.Highlight()) highlight->SetHighlight(on);
}

bool ShownSelected(const SceneElement& element) {
    ElementSelectionView* selection = element.Selection();
    return selection && selection->IsSelected();
}

}  // namespace

BagController::BagController(Dependencies dependencies) : _d(std::move(dependencies)) {}

BagController::~BagController() { Cleanup(); }

// Cleanup runs first, so a second Init does not leave each handler registered twice.
void BagController::Init() {
    Log::Debug("Initializing bag operations controller");
    Cleanup();
    _initialized = true;
    // Null when there is no view or the view is no dispatcher; the drag handlers are then left out
    // while the other listeners are still added.
    _sceneEvents = dynamic_cast<IInputDispatcher*>(_d.SceneView.get());
    auto listen = [this](auto& signal, auto handler) { _listeners.Listen(signal, std::move(handler)); };
    if (_sceneEvents) {
        listen(_sceneEvents->InputOnDragStart(),
               [this](const std::shared_ptr<InputReciever>& t, const Vec2& at) { HandleViewOnDragStart(t, at); });
        listen(_sceneEvents->InputOnDragOver(),
               [this](const std::shared_ptr<InputReciever>& t, const std::shared_ptr<GameObject>& o) { HandleOnDragOver(t, o); });
        listen(_sceneEvents->InputOnDragOut(),
               [this](const std::shared_ptr<InputReciever>& t, const std::shared_ptr<GameObject>& o) { HandleOnDragOut(t, o); });
    }
    if (IElementHover* hover = _d.GameScene ? _d.GameScene->Hover() : nullptr) {
        listen(hover->ElementOnSetHover(), [this](const std::shared_ptr<SceneElement>& e) { HandleSetHover(e); });
        listen(hover->ElementOnResetHover(), [this](const std::shared_ptr<SceneElement>& e) { HandleResetHover(e); });
    }
    if (_d.InputManager)
        listen(_d.InputManager->Dispatcher().OnMouseScrollDiscrete(), [this](const float& offset) { HandleOnMouseScroll(offset); });
    if (_d.DomainModelEvents) {
        _d.DomainModelEvents->Subscribe(shared_from_this(), Names::ContainerPushed);
        _d.DomainModelEvents->Subscribe(shared_from_this(), Names::ContainerPop);
    }
    if (_d.HideElementActions)
        listen(*_d.HideElementActions, [this](const std::shared_ptr<SceneElement>& e) { HandleHideActions(e); });
}

void BagController::Cleanup() {
    if (!_initialized) return;
    _initialized = false;
    _listeners.RemoveAll();
    // The bus holds the controller until it is told here (none is left in the destructor).
    if (_d.DomainModelEvents)
        if (auto self = weak_from_this().lock()) _d.DomainModelEvents->Unsubscribe(self);
}

SceneElement* BagController::DropTarget() const { return _dropTarget.Get(); }
SceneElement* BagController::HoveredBag() const { return _hoveredBag.Get(); }

bool BagController::InteractionAllowed() const { return ModelExtensions::AbleInteract(_d.DomainModel); }

bool BagController::ControlHeld() const {
    return _d.InputManager && (_d.InputManager->GetKey(KeyCode::LeftControl) || _d.InputManager->GetKey(KeyCode::RightControl));
}

bool BagController::MultiTouch() const { return _d.InputManager && _d.InputManager->TouchCount() >= 2; }

// A non-null result also proves that the game scene exists, which is why the drag handlers use it
// afterwards without a test.
SceneElement* BagController::BagOf(const std::shared_ptr<InputReciever>& receiver) const {
    SceneElement* element = _d.GameScene ? _d.GameScene->GetSceneElement(receiver.get()) : nullptr;
    return IsBag(element) ? element : nullptr;
}

void BagController::PlayForEverybody(const char* alias) {
    if (_d.AudioManager) _d.AudioManager->PlayNetworkSoundByAlias(alias);
}

// Applies in play mode only. One element that may not go into a bag refuses the whole group; null
// entries and elements without a domain element do not count.
bool BagController::AnyForbidsBags(const std::vector<SceneElement*>& moving) const {
    if (!IGameScene::InPlayMode(_d.DomainModel)) return false;
    return std::any_of(moving.begin(), moving.end(), [](SceneElement* element) {
        auto domain = element ? element->DomainElement() : nullptr;
        return domain && !domain->ConstBehaviour().AllowPutToBag;
    });
}

void BagController::HandleViewOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2&) {
    if (!InteractionAllowed() || MultiTouch()) return;
    SceneElement* element = BagOf(target);
    auto bag = BagElement(element);
    if (!bag) return;
    // A selected, unlocked bag is dragged itself.
    if (bag->IsSelected() && !bag->IsLocked()) return;
    if (bag->Count() < 1 || !bag->CanPop()) return;
    // Position and face are read before the pop, so nothing the pop changes in the scene can shift
    // where the taken elements start.
    const Vec3 position = element->CachedTransform().LocalPosition();
    const uint8_t face = element->BottomFace();
    auto ids = bag->PopN(_takeCount);
    if (!ids || ids->empty()) return;
    _contentJustPopped = true;
    if (ISceneUtil* util = _d.GameScene->Util()) util->RepositionForDrag(*ids, position, face, Vec3(0));
}

void BagController::HandleOnDragOver(const std::shared_ptr<InputReciever>& target, const std::shared_ptr<GameObject>& dragged) {
    if (!InteractionAllowed() || ControlHeld() || !dragged) return;
    auto draggedElement = dragged->GetComponentInParent<SceneElement>();
    SceneElement* element = BagOf(target);
    auto bag = BagElement(element);
    if (!draggedElement || !bag) return;
    IGameElements* elements = _d.GameScene->Elements();
    const auto moving = elements ? elements->GetMoving() : std::vector<SceneElement*>{};
    // Hovering only asks for the selection's content. The drop uses FlattenSelection instead,
    // which takes decks apart and so must not run for a mere hover.
    const auto content = DomainModelExtensions::GetSelectionContent(_d.DomainModel, IGameScene::DomainElementsOf(moving));
    // The second test keeps a bag from being offered to itself as a drop target.
    if (!DomainModelExtensions::IsElementAvailable(_d.DomainModel, *bag) || draggedElement.get() == element ||
        content.empty())
        return;
    if (!bag->CanPush(content) || AnyForbidsBags(moving)) return;
    // Set only after every check has passed, so a refused bag neither becomes the target nor
    // lights up.
    _dropTarget = Handle<SceneElement>(*element);
    if (!JustChanged()) PlayForEverybody(BagOpen);
    SetHighlight(*element, true);
}

void BagController::HandleOnDragOut(const std::shared_ptr<InputReciever>& target, const std::shared_ptr<GameObject>& dragged) {
    if (!InteractionAllowed() || MultiTouch() || ControlHeld()) return;
    SceneElement* element = BagOf(target);
    if (!element) return;
    auto draggedElement = dragged ? dragged->GetComponentInParent<SceneElement>() : nullptr;
    // A bag dragged away from its own place is not an element leaving a bag.
    if (draggedElement.get() == element) return;
    // The close sound answers an open bag: without a highlight no drag was accepted here, so there
    // is nothing to close. The highlight must be read before it is switched off below.
    if (!JustChanged() && Highlighted(*element)) PlayForEverybody(BagClose);
    _contentJustPopped = _contentJustPushed = false;
    // The drop target stays: its end is refused once its highlight is off.
    SetHighlight(*element, false);
}

// Returns false while nothing has been changed, so the caller can still treat the drag's end in
// its own way. True means the drag was finished here, whether the elements went into the bag or
// fell beside it.
bool BagController::HandleViewOnDragEnd(const std::shared_ptr<InputReciever>& target) {
    if (!InteractionAllowed() || MultiTouch() || !_d.GameScene) return false;
    SceneObject* object = _d.GameScene->GetSceneObject(target.get());
    SceneElement* bagElement = _dropTarget.Get();
    if (!object || object->ObjectType() != SceneObjectType::ELEMENT || !bagElement) return false;
    auto bag = BagElement(bagElement);
    InputReciever* receiver = bagElement->InputReciever();
    // The stored target may be one the pointer has since left, so the object now under the pointer
    // must be the bag's own receiver.
    GameObject* under = PointerEventSystem::Instance().Raycast(PointerEventSystem::Instance().LastEventPosition());
    if (!bag || !receiver || under != receiver->GetGameObject() || !Highlighted(*bagElement) ||
        !DomainModelExtensions::IsElementAvailable(_d.DomainModel, *bag))
        return false;

    IGameElements* elements = _d.GameScene->Elements();
    // Collected before the moves are stopped, since the same list is needed afterwards to release
    // control, to push and to let the elements fall.
    const auto moving = elements ? elements->GetMoving() : std::vector<SceneElement*>{};
    for (SceneElement* element : moving) element->StopMove();
    const auto movingDomain = IGameScene::DomainElementsOf(moving);
    ModelExtensions::RemoveControl(_d.DomainModel, movingDomain);

    // The play mode's refusal is known before the decks are taken apart: a refused drop must
    // not empty them.
    if (!bag->AbleForControl() || AnyForbidsBags(moving)) {
        LetFall(moving);
        _dropTarget.Reset();
        return true;
    }
    const auto toPut = DomainModelExtensions::FlattenSelection(_d.DomainModel, movingDomain);
    // Asked again for the flattened elements, as the check made while hovering was for the content
    // at that time.
    if (bag->CanPush(toPut)) {
        bag->Push(toPut);
        bag->Deselect();
        _contentJustPushed = true;
    } else {
        LetFall(moving);
    }
    _dropTarget.Reset();
    return true;
}

// The model first receives the places where the elements stopped, and the physics then starts from
// those. The caller has already checked that there is a game scene.
void BagController::LetFall(const std::vector<SceneElement*>& stopped) {
    for (SceneElement* element : stopped) element->SyncTransformToModel();
    _d.GameScene->DispatchCollisions();
    ModelExtensions::SimulatePhysics(_d.DomainModel, IGameScene::DomainElementsOf(stopped));
}

void BagController::UpdateTakeCount(Element& element, int32_t newTakeCount) {
    auto* bag = dynamic_cast<Bag*>(&element);
    if (!bag) return;
    if (bag->IsSelected()) bag->Deselect();
    const int32_t count = bag->Count();
    // An empty bag takes nothing (the range 1..0 is empty).
    const int32_t clamped = count < 1 ? 0 : std::clamp(newTakeCount, 1, count);
    // At a limit nothing changes, so there is no sound and no menu update: with 5 elements and a
    // count of 5, a step up asks for 6, is clamped to 5 and ends here.
    if (clamped != _takeCount) {
        _takeCount = clamped;
        if (_d.AudioManager) _d.AudioManager->PlaySystemSound(SystemSounds::batch_quantity);
        if (_d.MenuService)
            if (auto menu = _d.MenuService()) menu->UpdateElementActions(&element);
    }
    UpdateTakeInfo(count, true);
}

void BagController::UpdateTakeInfo(int32_t count, bool changed) {
    ILocalCursor* cursor = _d.GameScene ? _d.GameScene->LocalCursor() : nullptr;
    if (!cursor) return;
    // A count of 1 is the ordinary take and is not announced on hover, but is shown once the wheel
    // was used: scrolling from 2 to 1 gives "Take 1", while hovering with 1 hides the label. An
    // empty bag hides it in both cases.
    if (count >= 1 && _takeCount > (changed ? 0 : 1))
        cursor->ShowInfo("Take " + std::to_string(_takeCount));
    else
        cursor->HideInfo();
}

void BagController::HandleOnMouseScroll(float offset) {
    if (!InteractionAllowed()) return;
    SceneElement* hovered = _hoveredBag.Get();
    auto domain = hovered ? hovered->DomainElement() : nullptr;
    if (!domain || offset == 0) return;
    // Only the direction counts: an offset of -3 takes a count of 4 to 3, not to 1.
    UpdateTakeCount(*domain, _takeCount + (offset > 0 ? 1 : -1));
}

void BagController::HandleHideActions(const std::shared_ptr<SceneElement>& element) {
    // The next take from the hovered bag starts at one again; hiding another element's actions
    // leaves the count alone.
    if (element && element.get() == _hoveredBag.Get()) _takeCount = 1;
}

void BagController::HandleSetHover(const std::shared_ptr<SceneElement>& element) {
    if (!InteractionAllowed()) return;
    auto bag = BagElement(element.get());
    if (!bag) return;
    // Tested before the handle is replaced, so passing straight from one hovered bag to another
    // plays no second open sound.
    if (!_hoveredBag.Get() && !JustChanged() && !ShownSelected(*element)) PlayForEverybody(BagOpen);
    _hoveredBag = Handle<SceneElement>(*element);
    // The wheel now sets the take count, so it must not move the camera as well; HandleResetHover
    // gives it back.
    if (ISceneCamera* camera = _d.GameScene->Camera()) camera->SetScrollEnebled(false);
    if (ILocalCursor* cursor = _d.GameScene->LocalCursor()) cursor->ShowCount(std::to_string(bag->Count()));
    UpdateTakeInfo(bag->Count(), false);
}

void BagController::HandleResetHover(const std::shared_ptr<SceneElement>& element) {
    if (!InteractionAllowed() || !element || !BagElement(element.get())) return;
    // Must come before the handle is reset, as the sound is played only if a bag was hovered until
    // now.
    if (_hoveredBag.Get() && !JustChanged() && !ShownSelected(*element)) PlayForEverybody(BagClose);
    _hoveredBag.Reset();
    // Only the push mark ends here; the pop mark is left for HandleOnDragOut to clear.
    _contentJustPushed = false;
    if (ILocalCursor* cursor = _d.GameScene->LocalCursor()) {
        cursor->HideInfo();
        cursor->HideCount();
    }
    if (ISceneCamera* camera = _d.GameScene->Camera()) camera->SetScrollEnebled(true);
}

bool BagController::Process(const std::shared_ptr<Event>& e) {
    if (!e) return true;
    Log::Debug("Got Model event: '{0}'", std::string(e->Name()));
    if (e->Name() == Names::ContainerPushed) HandleBagPushed(e);
    else if (e->Name() == Names::ContainerPop) HandleBagPop(e);
    return true;
}

void BagController::HandleBagPushed(const std::shared_ptr<Event>& e) {
    auto pushed = std::dynamic_pointer_cast<Names::ContainerPushedEvent>(e);
    auto bag = pushed ? std::dynamic_pointer_cast<Bag>(pushed->Args()) : nullptr;
    if (!bag) {
        Log::Error("Got bag added event from model. But bag is null.");
        return;
    }
    IGameElements* elements = _d.GameScene ? _d.GameScene->Elements() : nullptr;
    if (!elements) return;
    for (const auto& element : pushed->Elements) {
        SceneElement* scene = element ? elements->GetById(element->Id()) : nullptr;
        // Elements the scene does not show are skipped, and the rest are still updated.
        if (!scene) continue;
        scene->UpdateState();
        scene->SyncFace();
    }
}

void BagController::HandleBagPop(const std::shared_ptr<Event>& e) {
    auto popped = std::dynamic_pointer_cast<Names::ContainerPopEvent>(e);
    auto bag = popped ? std::dynamic_pointer_cast<Bag>(popped->Args()) : nullptr;
    if (!bag) return;
    Log::Debug("Got bag pop event from model. Bag '{0}' now contains '{1}' elements.", bag->Id(), bag->Count());
    IGameElements* elements = _d.GameScene ? _d.GameScene->Elements() : nullptr;
    SceneElement* bagElement = elements ? elements->GetById(bag->Id()) : nullptr;
    if (!bagElement) return;
    // Every popped element is given the bag's own position and yaw, so it appears where the bag
    // stands and turned like it.
    const Vec3 position = bagElement->CachedTransform().LocalPosition();
    const float yaw = bagElement->CachedTransform().LocalEulerAngles().y;
    for (const auto& element : popped->Elements) {
        SceneElement* scene = element ? elements->GetById(element->Id()) : nullptr;
        if (!scene) continue;
        scene->UpdateState();
        Log::Debug("Popped element '{0}' with bottom-face '{1}' from bag.", element->Id(), int32_t{scene->BottomFace()});
        scene->SyncRotation(yaw);
        scene->SyncPosition(position);
        scene->SyncFace();
    }
    // Only the local player's own take deselects the bag; takes by others leave the selection
    // alone. The test for an initiator comes first because a missing one would otherwise equal a
    // missing current player.
    if (_d.DomainModel && popped->InitiatedBy() && popped->InitiatedBy() == _d.DomainModel->CurrentPlayer()) bag->Deselect();
}

}  // namespace cv
