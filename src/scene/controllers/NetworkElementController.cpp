#include "scene/controllers/NetworkElementController.h"

#include <array>
#include <string_view>

#include "app/scene/IPlayerCursors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/GeneralExtensions.h"
#include "model/Model.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/states/ContainerStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "scene/GameElements.h"
#include "scene/IGameScene.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/IElementAnimation.h"
#include "scene/elements/SceneDice.h"
#include "scene/elements/SceneElement.h"

namespace cv {

namespace {
using Names = Model::Events;

constexpr std::array<std::string_view, 12> Subscribed = {
    Names::ElementSelectionChanged, Names::ElementMoved,          Names::ElementDropped,
    Names::ElementFlipped,          Names::DiceLaunched,          Names::ElementFaceChanged,
    Names::ElementVisibilityChanged, Names::ElementSimulationChanged, Names::ElementControlChanged,
    Names::ElementAbortControl,     Names::ElementAnimationStateChanged, Names::ElementSynced};
}  // namespace

NetworkElementController::NetworkElementController(std::shared_ptr<IGameScene> gameScene, GameElements* elements,
                                                   Model* model, EventManager* events)
    : _gameScene(std::move(gameScene)), _elements(elements), _model(model), _events(events) {}

NetworkElementController::~NetworkElementController() { Dispose(); }

void NetworkElementController::Init() {
    Log::Debug("Initializing network element controller");
    Dispose();
    if (!_events) return;
    for (std::string_view name : Subscribed) _events->Subscribe(shared_from_this(), name);
    _subscribed = true;
}

void NetworkElementController::Dispose() {
    if (_subscribed && _events)
        if (auto self = weak_from_this().lock()) _events->Unsubscribe(self);
    _subscribed = false;
}

SceneElement* NetworkElementController::Find(const std::shared_ptr<Element>& element, bool warn) const {
    SceneElement* found = element && _elements ? _elements->GetByElement(element.get()) : nullptr;
    if (!found && warn)
        Log::Warn(Format("Unable to find element. Id: '{0}'", element ? std::to_string(element->Id()) : "null"));
    return found;
}

bool NetworkElementController::Process(const std::shared_ptr<Event>& e) {
    if (!e) return true;
    std::shared_ptr<Element> element;
    if (auto typed = std::dynamic_pointer_cast<EventOf<std::shared_ptr<Element>>>(e)) element = typed->Args();
    const auto& current = _model ? _model->CurrentPlayer() : nullptr;
    const bool local = current && e->InitiatedBy() == current;
    const std::string_view name = e->Name();

    if (name == Names::ElementSelectionChanged) {
        if (SceneElement* scene = Find(element, true)) scene->SyncSelection();
    } else if (name == Names::ElementMoved) {
        if (local) return true;
        SceneElement* scene = Find(element, false);
        if (!scene || !element->State()) return true;
        scene->NetworkSetPosition(GeneralExtensions::ToEngineVector3(element->State()->Position()), true);
        scene->SyncRotation();
    } else if (name == Names::ElementDropped) {
        if (local || (element && element->IsSelectedByCurrentUser())) return true;
        SceneElement* scene = Find(element, false);
        if (!scene) return true;
        const auto& controller = element->ControlledBy();
        Log::Debug(Format("ElementDropped, element '{0}', player '{1}'", element->Id(),
                          controller ? std::to_string(*controller) : std::string()));
        scene->SyncTransformFromModel();
        scene->FakeStopMove();
    } else if (name == Names::ElementFlipped) {
        Flip(element, local);
    } else if (name == Names::DiceLaunched) {
        if (auto* dice = dynamic_cast<SceneDice*>(Find(element, false))) dice->Launch();
    } else if (name == Names::ElementFaceChanged) {
        SceneElement* scene = Find(element, true);
        if (!scene) return true;
        if (element->GetElementType() == GameElementType::Decks) scene->UpdateMesh();
        scene->SyncFace();
    } else if (name == Names::ElementVisibilityChanged) {
        if (SceneElement* scene = Find(element, true)) scene->SyncVisibility();
    } else if (name == Names::ElementSimulationChanged) {
        if (SceneElement* scene = Find(element, false)) scene->SyncSimulation();
    } else if (name == Names::ElementControlChanged) {
        ControlChanged(element);
    } else if (name == Names::ElementAbortControl) {
        SceneElement* scene = Find(element, false);
        if (scene && (scene->IsMoving() || scene->IsRotating())) scene->AbortTake();
    } else if (name == Names::ElementAnimationStateChanged) {
        if (!local) AnimationState(e, element);
    } else if (name == Names::ElementSynced) {
        if (SceneElement* scene = Find(element, false)) scene->SyncTransformFromModel();
    }
    return true;
}

void NetworkElementController::Flip(const std::shared_ptr<Element>& element, bool initiated) {
    SceneElement* scene = Find(element, false);
    if (!scene) return;
    scene->Flip(initiated);
    if (element->GetElementType() != GameElementType::Decks) return;
    auto deck = std::dynamic_pointer_cast<Deck>(element);
    const auto& state = deck ? deck->DeckState() : nullptr;
    if (!state || state->Elements().empty()) return;
    for (int32_t id : state->Elements()) {
        SceneElement* child = _elements->GetById(id);
        if (!child || !child->DomainElement() || !child->DomainElement()->State()) continue;
        child->DomainElement()->State()->SetBottomFace(state->BottomFace());
        child->SyncFace();
    }
}

void NetworkElementController::AnimationState(const std::shared_ptr<Event>& e, const std::shared_ptr<Element>& element) {
    auto typed = std::dynamic_pointer_cast<Names::ElementAnimationStateChangedEvent>(e);
    if (!element || !typed) return;
    SceneElement* scene = Find(element, false);
    if (!scene) return;
    IPlayerCursors* cursors = _gameScene ? _gameScene->Cursors() : nullptr;
    switch (typed->State) {
        case ElementAnimationState::Drag:
            if (cursors && e->InitiatedBy()) cursors->SetStateForPlayer(e->InitiatedBy(), NetworkCursorState::Drag);
            break;
        case ElementAnimationState::Release:
            if (cursors && e->InitiatedBy()) cursors->SetStateForPlayer(e->InitiatedBy(), NetworkCursorState::Pointer);
            break;
        case ElementAnimationState::AreaRelease: break;
        default:
            if (ElementView* view = scene->View(); view && view->ElementAnimation())
                view->ElementAnimation()->SwitchState(typed->State);
            break;
    }
}

void NetworkElementController::ControlChanged(const std::shared_ptr<Element>& element) {
    // Only the master stops physics; without a current player this client is no master.
    const auto& current = _model ? _model->CurrentPlayer() : nullptr;
    if (!current || !current->IsMaster() || !element) return;
    if (element->SimulatePhysics() && element->ControlledBy().has_value()) element->StopSimulation();
}

}  // namespace cv
