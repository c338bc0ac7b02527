/*
 * Turns model events, scene signals and drags into one active state per scene element. A trigger
 * leads either to an area pass, which re-evaluates what lies inside an area, or to an element
 * pass, which looks for the area around one element; both use UpdateElement for the seat rule and
 * Apply for the final state. The drag handlers change no visibility themselves: they call the
 * model, and visibility follows from the events handled in Process. A shared_ptr must own the
 * object before Init, and _areas is filled when the scene has loaded.
 */
#include "scene/controllers/HiddenAreaController.h"

#include <string_view>

#include "app/scene/IPlayerCursors.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "base/Log.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/containers/HiddenArea.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/states/ElementStateInfo.h"
#include "scene/GameElements.h"
#include "scene/IGameScene.h"
#include "scene/controllers/HiddenAreaHandController.h"
#include "scene/elements/CollisionDetectorScript.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "scene/view/ISceneView.h"

namespace cv {

namespace {
using Names = Model::Events;

// Init subscribes to exactly these names, so a new branch in Process also needs its entry here.
constexpr std::string_view Subscribed[] = {Names::ElementPoped,   Names::ElementAdded,
                                           Names::ElementFlipped, Names::ElementDropped,
                                           Names::ElementAnimationStateChanged, Names::HiddenAreaElementTransfer};

HiddenArea* AreaOf(const SceneElement* element) {
    return element ? dynamic_cast<HiddenArea*>(element->DomainElement().get()) : nullptr;
}
CollisionDetectorScript* DetectorOf(const SceneElement* area) {
    return area && area->View() ? area->View()->CollisionDetector() : nullptr;
}
}  // namespace

HiddenAreaController::HiddenAreaController(Dependencies dependencies) : _d(std::move(dependencies)) {}

HiddenAreaController::~HiddenAreaController() { Dispose(); }

void HiddenAreaController::Init() {
    Log::Debug("Initializing hidden area operations controller");
    // Lets a second Init start from nothing instead of registering everything twice.
    Dispose();
    _sceneEvents = dynamic_cast<IInputDispatcher*>(_d.SceneView.get());
    const ModelMode mode = _d.DomainModel ? _d.DomainModel->Mode() : ModelMode::Undefined;
    // Leaves before the first registration, so in these modes Init connects neither events nor
    // signals. Without a model the mode is Undefined and the setup goes on.
    if (mode == ModelMode::Setup || mode == ModelMode::Preview) return;
    if (_d.Events) {
        // shared_from_this throws std::bad_weak_ptr if no shared_ptr owns the controller, so Init
        // cannot be called from the constructor.
        for (std::string_view name : Subscribed) _d.Events->Subscribe(shared_from_this(), name);
        _subscribed = true;
    }
    // The callbacks get a weak reference and do not keep the controller alive; in the two lambdas
    // below, a call after its end finds lock() empty and does nothing.
    std::weak_ptr<HiddenAreaController> weak = weak_from_this();
    auto call = [weak](auto method) { return ListenerSet::Calling(weak, method); };
    if (_d.GameScene) _listeners.Listen(_d.GameScene->OnElementAdded(), call(&HiddenAreaController::HandleElementAdded));
    _listeners.Listen(_d.SeatsRefreshed, [weak](Model*) {
        if (auto self = weak.lock()) {
            Log::Debug("Got Seats Refreshed event");
            self->UpdateAllAreas();
        }
    });
    _listeners.Listen(_d.SeatUpdated, [weak](const std::shared_ptr<Seat>&) {
        if (auto self = weak.lock()) {
            Log::Debug("Got Seat Updated event");
            self->UpdateAllAreas();
        }
    });
    _listeners.Listen(_d.GameSceneLoaded, call(&HiddenAreaController::HandleSceneLoaded));
    if (_sceneEvents) {
        _listeners.Listen(_sceneEvents->InputOnDragStart(), call(&HiddenAreaController::HandleViewOnDragStart));
        _listeners.Listen(_sceneEvents->InputOnDragEnd(), call(&HiddenAreaController::HandleViewOnDragEnd));
    }
}

void HiddenAreaController::Dispose() {
    _listeners.RemoveAll();
    // While the destructor runs, weak_from_this() has already expired, so the unsubscription
    // happens only if Dispose or Init is called while a shared_ptr still owns the object.
    if (_subscribed && _d.Events)
        if (auto self = weak_from_this().lock()) _d.Events->Unsubscribe(self);
    _subscribed = false;
    _sceneEvents = nullptr;
}

// ---- The rule ----------------------------------------------------------------------------

SceneElement* HiddenAreaController::FindArea(SceneElement* element) const {
    // The search goes through the model's elements and not _areas, so it does not depend on the
    // scene-loaded signal. If volumes overlap, the first area in model order wins.
    if (!element || !_d.DomainModel || !_d.Elements) return nullptr;
    for (const auto& domain : _d.DomainModel->Elements()) {
        if (!std::dynamic_pointer_cast<HiddenArea>(domain)) continue;
        SceneElement* area = _d.Elements->GetByElement(domain.get());
        CollisionDetectorScript* detector = DetectorOf(area);
        if (detector && detector->ContainsElement(*element)) return area;
    }
    return nullptr;
}

void HiddenAreaController::Apply(SceneElement& element, bool active) {
    auto domain = element.DomainElement();
    const bool inDeck = domain && domain->State() && domain->State()->DeckId().has_value();
    // The area rule can only take visibility away from what the model allows: active = true for an
    // element with a DeckId still gives SetActive(false), and so does a missing domain element or
    // one that is not visible.
    element.SetActive(active && domain && domain->IsVisible() && !inDeck);
}

void HiddenAreaController::UpdateElement(SceneElement& area, SceneElement& element) {
    HiddenArea* hiddenArea = AreaOf(&area);
    if (!hiddenArea) return;
    // A state other than Hidden shows the contents to everyone. For a closed area the seat colours
    // are compared: if the area is red, a local player on a blue seat gets false and one on the
    // red seat gets true.
    bool active = true;
    if (hiddenArea->CurrentState() == HiddenAreaState::Hidden) {
        // A client without a current player, like a player without a seat, is nobody's seat.
        const auto& current = _d.DomainModel ? _d.DomainModel->CurrentPlayer() : nullptr;
        const auto seat = current ? current->Seat() : nullptr;
        active = seat && seat->Color() == hiddenArea->ColorId();
    }
    Apply(element, active);
}

void HiddenAreaController::ShowOutsideAreas(SceneElement& element) { Apply(element, true); }

void HiddenAreaController::UpdateArea(SceneElement& area) {
    CollisionDetectorScript* detector = DetectorOf(&area);
    if (!detector || !AreaOf(&area) || !_d.Elements) return;
    // Tables, boards and other areas are skipped, since one that reaches into this volume would
    // otherwise vanish with the contents. Elements outside the volume are left as they are.
    for (SceneElement* element : _d.Elements->All()) {
        const GameElementType type = IGameScene::KindOf(element);
        if (type == GameElementType::GameTables || type == GameElementType::Boards ||
            type == GameElementType::HiddenAreas)
            continue;
        if (detector->ContainsElement(*element)) UpdateElement(area, *element);
    }
}

void HiddenAreaController::UpdateAllAreas() {
    for (const auto& area : _areas)
        if (SceneElement* live = area.Get()) UpdateArea(*live);
}

// ---- Triggers ----------------------------------------------------------------------------

void HiddenAreaController::HandleSceneLoaded() {
    // Rebuilt from scratch on each load, so handles from an earlier load do not stay in the list.
    _areas.clear();
    if (_d.DomainModel && _d.Elements)
        for (const auto& domain : _d.DomainModel->Elements())
            if (std::dynamic_pointer_cast<HiddenArea>(domain))
                if (SceneElement* area = _d.Elements->GetByElement(domain.get())) _areas.emplace_back(*area);
    UpdateAllAreas();
}

void HiddenAreaController::HandleElementAdded(const std::shared_ptr<SceneElement>& element) {
    // Covers an area that arrives over elements already lying there; for ordinary elements the
    // model's ElementAdded event does the work.
    if (AreaOf(element.get())) UpdateArea(*element);
}

bool HiddenAreaController::Process(const std::shared_ptr<Event>& e) {
    if (!e) return true;
    const std::string_view name = e->Name();
    std::shared_ptr<Element> element;
    // Stays null for events with other arguments; ElementDropped and ElementPopped return on null.
    if (auto typed = std::dynamic_pointer_cast<EventOf<std::shared_ptr<Element>>>(e)) element = typed->Args();
    IPlayerCursors* cursors = _d.GameScene ? _d.GameScene->Cursors() : nullptr;
    // The take announced by HandleViewOnDragStart is answered here with the hand cursor for its
    // initiator; the drop branch below puts the pointer back.
    if (name == Names::ElementAnimationStateChanged) {
        auto typed = std::dynamic_pointer_cast<Names::ElementAnimationStateChangedEvent>(e);
        if (typed && typed->State == ElementAnimationState::AreaTake && cursors && e->InitiatedBy())
            cursors->SetStateForPlayer(e->InitiatedBy(), NetworkCursorState::HandWithElements);
    }
    // An area that is moved is not treated as content, else one lying in a closed area could be
    // hidden itself. A flip is let through because it changes what the area shows.
    if (std::dynamic_pointer_cast<HiddenArea>(element) && name != Names::ElementFlipped) return true;
    if (name == Names::ElementFlipped) {
        if (std::dynamic_pointer_cast<HiddenArea>(element) && _d.Elements)
            if (SceneElement* area = _d.Elements->GetByElement(element.get())) UpdateArea(*area);
    } else if (name == Names::ElementPoped) {
        ElementPopped(element);
    } else if (name == Names::ElementDropped || name == Names::ElementAdded) {
        ElementDropped(element);
        if (cursors && e->InitiatedBy()) cursors->SetStateForPlayer(e->InitiatedBy(), NetworkCursorState::Pointer);
    } else if (name == Names::HiddenAreaElementTransfer) {
        ElementDropped(element);
    }
    return true;
}

// Looks the area up afresh, as the element may have left one: inside, the seat rule decides;
// outside, an element hidden before is shown again.
void HiddenAreaController::ElementDropped(const std::shared_ptr<Element>& element) {
    SceneElement* scene = element && _d.Elements ? _d.Elements->GetByElement(element.get()) : nullptr;
    if (!scene) return;
    if (SceneElement* area = FindArea(scene)) UpdateElement(*area, *scene);
    else ShowOutsideAreas(*scene);
}

void HiddenAreaController::ElementPopped(const std::shared_ptr<Element>& element) {
    SceneElement* scene = element && _d.Elements ? _d.Elements->GetByElement(element.get()) : nullptr;
    if (!scene) return;
    Log::Debug("HandleElementPopped");
    // Has to come first, because both later steps may activate the object.
    if (_d.HandController && _d.HandController->IsElementTransferedToHand(scene->Id())) {
        // On its way to a hand: the transfer has taken its object off the table, and a peer's
        // pop is drained after that transfer. Showing it here would leave the dealt card on
        // every other table, active and pickable.
        _d.HandController->RemoveTransferedIds(scene->Id());
        return;
    }
    if (SceneElement* area = FindArea(scene)) {
        // The area's rule stands: showing it now would reveal another seat's closed area
        // until the drop that follows.
        UpdateElement(*area, *scene);
        return;
    }
    ShowOutsideAreas(*scene);
}

void HiddenAreaController::HandleViewOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2&) {
    SceneElement* element = _d.GameScene ? _d.GameScene->GetSceneElement(target.get()) : nullptr;
    if (!element || !element->DomainElement() || IGameScene::IsHiddenArea(element) || !FindArea(element)) return;
    IInputManager* input = _d.GameScene->InputManager();
    if (input && (input->GetKey(KeyCode::LeftShift) || input->GetKey(KeyCode::RightShift))) return;
    element->DomainElement()->SetAnimationState(ElementAnimationState::AreaTake);
}

void HiddenAreaController::HandleViewOnDragEnd(const std::shared_ptr<InputReciever>& target) {
    SceneElement* element = _d.GameScene ? _d.GameScene->GetSceneElement(target.get()) : nullptr;
    if (!element || !element->DomainElement() || !_d.DomainModel) return;
    const auto elements = _d.GameScene->GetActiveElements(element->DomainElement());
    if (elements.empty()) return;
    bool anyArea = false;
    for (const auto& domain : _d.DomainModel->Elements())
        if (domain && domain->GetElementType() == GameElementType::HiddenAreas) anyArea = true;
    // Sent even when the drop is outside every area, since that is how an element can leave one. A
    // model without areas gets no call.
    if (anyArea) ModelExtensions::HiddenAreaTransferElements(_d.DomainModel, elements);
}

}  // namespace cv
