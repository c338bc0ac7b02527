/*
 * Attaches to the scene view's input signals when the selection state activates, finds the scene
 * object under each input target and passes the outcome to the model as select or deselect calls,
 * with sounds and element-actions signals beside them. The selection itself lives in the model and
 * is read back through GetSelected. Init must run before the selection state starts, because
 * activation is learnt from its signal. A frame drag spans three handlers: the start opens the
 * frame, the moves resize it, the end collects its contents and hides it.
 */
#include "scene/controllers/ElementSelectionController.h"

#include <algorithm>

#include "app/signals/DomainSignals.h"
#include "base/Log.h"
#include "core/DomainModelExtensions.h"
#include "core/audio/IAudioManager.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/ILocalCursor.h"
#include "core/input/InputReciever.h"
#include "engine/scene/Scene.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/elements/Element.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/ISceneUtil.h"
#include "scene/controllers/IElementSelection.h"
#include "scene/elements/SceneElement.h"
#include "scene/view/ISceneView.h"
#include "scene/view/SelectionFrameView.h"

namespace cv {
namespace {
constexpr const char* SelectAlias = "Select";

// The signals carry a shared_ptr while the lookups yield raw pointers. shared_from_this throws
// std::bad_weak_ptr unless a shared_ptr already owns the element.
std::shared_ptr<SceneElement> Held(SceneElement& element) {
    return std::static_pointer_cast<SceneElement>(element.shared_from_this());
}

bool IsContainer(GameElementType kind) { return kind == GameElementType::Decks || kind == GameElementType::Bags; }

// The local player's selection without locked boards (and without `except`).
ModelExtensions::ElementList Deselectable(const Model* model, const Element* except = nullptr) {
    // The filter works on a local copy, so the model's selection is not touched. With A, a locked
    // board B and C selected and except = C, the result is {A}.
    auto selected = DomainModelExtensions::GetSelected(model);
    std::erase_if(selected, [&](const std::shared_ptr<Element>& element) {
        return !element || element.get() == except || IGameScene::IsLockedBoard(element.get());
    });
    return selected;
}
}  // namespace

ElementSelectionController::ElementSelectionController(Dependencies dependencies) : _d(std::move(dependencies)) {}

// The listeners capture this, so they have to be removed before the object goes.
ElementSelectionController::~ElementSelectionController() { CleanupHandlers(); }

void ElementSelectionController::Init() {
    Log::Debug("Initializing element selection controller");
    // Must come while _inputDispatcher and _selection still point to the objects that hold the old
    // listeners; after the assignments below, the old ids would be applied to the wrong signals.
    CleanupHandlers();
    _inputDispatcher = dynamic_cast<IInputDispatcher*>(_d.SceneView.get());
    // The scene build makes the frame from its template and binds nothing for it.
    if (!_d.SelectionFrame) _d.SelectionFrame = Scene::Current().FindObjectOfType<SelectionFrameView>(true);
    // A frame that already has a scene is left alone, so calling Init again does not initialise it
    // twice.
    if (_d.SelectionFrame && !_d.SelectionFrame->GameScene()) {
        _d.SelectionFrame->SetGameScene(_d.GameScene.get());
        _d.SelectionFrame->Init();
    }
    _selection = _d.GameScene ? _d.GameScene->Selection() : nullptr;
    if (!_selection) return;
    _activate = _selection->OnActivate().AddListener([this] { Activate(); });
    _deactivate = _selection->OnDeactivate().AddListener([this] { Deactivate(); });
}

void ElementSelectionController::CleanupHandlers() {
    Deactivate();
    if (_selection) {
        _selection->OnActivate().RemoveListener(_activate);
        _selection->OnDeactivate().RemoveListener(_deactivate);
    }
    _activate = _deactivate = 0;
}

void ElementSelectionController::Activate() {
    // _click doubles as the attached flag: nonzero means the five listeners are in place. Without
    // the test a repeated activation would add a second set and lose the ids of the first.
    // Deactivate zeroes it to allow the next round.
    if (!_inputDispatcher || _click) return;
    auto& d = *_inputDispatcher;
    _click = d.InputOnClick().AddListener([this](const std::shared_ptr<InputReciever>& t) { HandleViewOnClick(t); });
    _dragStart = d.InputOnDragStart().AddListener(
        [this](const std::shared_ptr<InputReciever>& t, const Vec2& at) { HandleViewOnDragStart(t, at); });
    _drag = d.InputOnDrag().AddListener(
        [this](const std::shared_ptr<InputReciever>& t, const Vec2& delta) { HandleViewOnDrag(t, delta); });
    _dragEnd = d.InputOnDragEnd().AddListener([this](const std::shared_ptr<InputReciever>& t) { HandleViewOnDragEnd(t); });
    _press = d.InputOnPress().AddListener(
        [this](const std::shared_ptr<InputReciever>& t, const bool& down) { HandleViewOnPress(t, down); });
}

void ElementSelectionController::Deactivate() {
    if (!_inputDispatcher) return;
    auto& d = *_inputDispatcher;
    d.InputOnClick().RemoveListener(_click);
    d.InputOnDragStart().RemoveListener(_dragStart);
    d.InputOnDrag().RemoveListener(_drag);
    d.InputOnDragEnd().RemoveListener(_dragEnd);
    d.InputOnPress().RemoveListener(_press);
    _click = _dragStart = _drag = _dragEnd = _press = 0;
}

bool ElementSelectionController::ShiftHeld() const {
    return _d.InputManager && (_d.InputManager->GetKey(KeyCode::LeftShift) || _d.InputManager->GetKey(KeyCode::RightShift));
}

bool ElementSelectionController::SelectionMode() const { return _selection && _selection->LockSelection(); }

void ElementSelectionController::HideRunningFrame() {
    if (_d.SelectionFrame && _d.SelectionFrame->IsActive()) _d.SelectionFrame->HideSelection();
}

void ElementSelectionController::HandleViewOnPress(const std::shared_ptr<InputReciever>& target, bool down) {
    IGameScene* scene = _d.GameScene.get();
    if (!down || !scene || !scene->IsLoaded()) return;
    SceneElement* element = scene->GetSceneElement(target.get());
    // IsLocked leaves decks and bags out: their lock shows on the tap.
    if (element && scene->IsLocked(element))
        if (ILocalCursor* cursor = scene->LocalCursor()) cursor->AnimateLocked();
}

void ElementSelectionController::HandleViewOnClick(const std::shared_ptr<InputReciever>& target) {
    IGameScene* scene = _d.GameScene.get();
    // AudioManager is tested here for the whole tap, as PlaySelectSound uses it without a test of
    // its own.
    if (!target || !scene || !_d.InputManager || !_d.AudioManager) return;
    // The frame goes before the touches are counted, so a two-finger tap also ends a running frame
    // though it selects nothing.
    HideRunningFrame();
    if (_d.InputManager->TouchCount() >= 2) return;
    SceneObject* object = scene->GetSceneObject(target.get());
    if (!object) return;
    Model* model = scene->DomainModel();

    if (object->ObjectType() == SceneObjectType::SURFACE) {
        if (ShiftHeld()) return;
        // Decided before DeselectAll, since afterwards the selection no longer tells whether there
        // was something to drop.
        if (!DomainModelExtensions::GetSelected(model).empty()) _d.AudioManager->PlayNetworkSoundByAlias(SelectAlias);
        DeselectAll();
        return;
    }
    if (object->ObjectType() != SceneObjectType::ELEMENT) return;
    SceneElement* element = scene->GetSceneElement(target.get());
    auto domain = element ? element->DomainElement() : nullptr;
    auto representative = domain ? domain->RepresentativeElement() : nullptr;
    if (!domain || !representative) return;

    // Goes out before the selection is attempted, so it is sent even when the model refuses the
    // element below.
    if (_d.ShowElementActions) _d.ShowElementActions->Dispatch(Held(*element));
    if (domain->IsLocked() && IsContainer(IGameScene::KindOf(domain.get())))
        if (ILocalCursor* cursor = scene->LocalCursor()) cursor->AnimateLocked();

    if (SelectionMode() || ShiftHeld()) {
        bool mine = model && DomainModelExtensions::IsElementMine(model, *domain);
        // A toggle: an element in the local player's selection is deselected, another one is
        // selected, and the rest of the selection stays. A false result is a refusal and gives the
        // error sound instead of the select sound.
        if (!(mine ? domain->Deselect() : domain->Select())) {
            PlayErrorSound(element);
            return;
        }
        PlaySelectSound(*element);
        return;
    }

    // The tapped element is selected first and the rest dropped after, even if the selection was
    // refused. With A and C selected, a tap on C leaves others = {A}, so A alone is deselected. A
    // locked element is selected without its sound here, unlike in selection mode.
    if (!domain->Select()) PlayErrorSound(element);
    else if (!domain->IsLocked()) PlaySelectSound(*element);
    auto others = Deselectable(model, domain.get());
    if (!others.empty()) ModelExtensions::DeselectElements(model, others);
    if (IGameScene::KindOf(representative.get()) == GameElementType::Bags)
        _d.AudioManager->PlaySystemSound(SystemSounds::Select);
    else if (std::any_of(others.begin(), others.end(), [](const auto& e) { return !e->IsLocked(); }))
        _d.AudioManager->PlayNetworkSoundByAlias(SelectAlias);
}

void ElementSelectionController::PlaySelectSound(const SceneElement& element) {
    auto domain = element.DomainElement();
    if (IGameScene::KindOf(domain.get()) == GameElementType::Bags)
        _d.AudioManager->PlaySystemSound(SystemSounds::Select);
    else
        _d.AudioManager->PlayNetworkElementSoundByAlias(SelectAlias, domain->RepresentativeElement());
}

void ElementSelectionController::PlayErrorSound(const SceneElement* element) {
    if (!element || !_d.AudioManager || IGameScene::IsLockedBoard(element->DomainElement().get())) return;
    _d.AudioManager->PlaySystemSound(SystemSounds::Error);
}

// The hide signal goes out even when nothing is selected; the model is called only for a non-empty
// list, and locked boards stay selected.
void ElementSelectionController::DeselectAll() {
    Log::Local(LogLevel::Debug, "DESELECT ALL!");
    if (_d.HideElementActions) _d.HideElementActions->Dispatch(nullptr);
    Model* model = _d.GameScene ? _d.GameScene->DomainModel() : nullptr;
    auto selected = Deselectable(model);
    if (!selected.empty()) ModelExtensions::DeselectElements(model, selected);
}

void ElementSelectionController::HandleViewOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2&) {
    IGameScene* scene = _d.GameScene.get();
    if (!scene || !scene->IsLoaded() || !SelectionMode() || !_d.SelectionFrame) return;
    if (_d.InputManager && _d.InputManager->TouchCount() > 1) return;
    SceneObject* object = scene->GetSceneObject(target.get());
    if (!object) return;
    if (object->ObjectType() == SceneObjectType::ELEMENT) {
        SceneElement* element = scene->GetSceneElement(target.get());
        auto domain = element ? element->DomainElement() : nullptr;
        if (!domain) return;
        // True for what a drag would not pick up. A lock alone makes a card start the frame, but
        // not a deck or a bag. In play mode a ban on either moving or selecting is enough; outside
        // it those two permissions are not looked at.
        bool boxes = scene->IsLockedBoard(element) || IGameScene::IsHiddenArea(element) ||
                     (IGameScene::InPlayMode(scene->DomainModel()) && (!domain->AllowMove() || !domain->AllowSelect())) ||
                     (domain->IsLocked() && !IsContainer(IGameScene::KindOf(domain.get())));
        // Anything else is being dragged, not boxed.
        if (!boxes) return;
    } else if (object->ObjectType() != SceneObjectType::SURFACE) {
        return;
    }
    _d.SelectionFrame->StartScreenSelection();
}

void ElementSelectionController::HandleViewOnDrag(const std::shared_ptr<InputReciever>&, const Vec2&) {
    IGameScene* scene = _d.GameScene.get();
    if (!scene || !_d.SelectionFrame) return;
    IGameElements* elements = scene->Elements();
    bool moving = false;
    if (elements)
        for (SceneElement* element : elements->All()) moving = moving || element->IsMoving();
    // These conditions can change in mid-drag, so they are tested on each move. One moving element
    // anywhere in the scene is enough to cancel, and a cancelled frame does not come back before
    // the next drag start.
    if (!SelectionMode() || (_d.InputManager && _d.InputManager->TouchCount() >= 2) || moving) {
        HideRunningFrame();
        return;
    }
    ISceneUtil* util = scene->Util();
    if (!_d.SelectionFrame->IsActive() || !util || !_d.InputManager) return;
    Vec3 point = util->ScreenToSurfacePoint(_d.InputManager->LastTouchPosition());
    // Keeps the point given to the frame at height 0, whatever height the projection returned.
    point.y = 0;
    _d.SelectionFrame->UpdateSelection(point);
}

void ElementSelectionController::HandleViewOnDragEnd(const std::shared_ptr<InputReciever>&) {
    if (_d.InputManager && _d.InputManager->TouchCount() >= 2) return;
    if (_d.HideElementActions) _d.HideElementActions->Dispatch(nullptr);
    IGameScene* scene = _d.GameScene.get();
    if (_d.SelectionFrame && _d.SelectionFrame->IsActive() && scene) {
        IGameElements* elements = scene->Elements();
        auto found = elements ? elements->GetFromColliders(_d.SelectionFrame->GetSelectedColliders())
                              : std::vector<SceneElement*>{};
        _d.SelectionFrame->HideSelection();
        ModelExtensions::ElementList domains;
        for (SceneElement* element : found)
            if (auto domain = element->DomainElement()) domains.push_back(domain);
        ModelExtensions::SelectElements(scene->DomainModel(), domains);
        if (_d.AudioManager) _d.AudioManager->PlayNetworkElementSoundsByAlias(SelectAlias, domains);
        // A frame that caught something ends here. An empty one goes on to the last test, where
        // selection mode keeps the earlier selection as it is.
        if (!found.empty()) {
            if (_d.ShowElementActions) _d.ShowElementActions->Dispatch(Held(*found.front()));
            return;
        }
    }
    if (!SelectionMode()) DeselectAll();
}

}  // namespace cv
