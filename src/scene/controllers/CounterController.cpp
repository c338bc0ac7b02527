/*
 * Connects input on a hovered counter to the model and the model's changes back to the scene. The
 * wheel and the hot key only ask the counter for a new value; the scene object is brought up to
 * date when the model's event arrives in Process, so local and remote changes share one path. The
 * hovered element and the running wheel sum are the state the input handlers share. Init needs the
 * controller to be owned by a shared_ptr already.
 */
#include "scene/controllers/CounterController.h"

#include <string>

#include "base/Log.h"
#include "core/input/HotKeys.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/ILocalCursor.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/elements/Counter.h"
#include "model/elements/PictureCounter.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/states/CounterStateInfo.h"
#include "scene/GameElements.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"
#include "scene/SceneSignals.h"
#include "scene/controllers/IElementHover.h"
#include "scene/elements/ISceneCounter.h"
#include "scene/elements/SceneElement.h"
#include "scene/view/ElementSelectionView.h"
#include "scene/view/ISceneView.h"

namespace cv {

namespace {
using Names = Model::Events;

bool ShiftHeld(const IInputManager* input) {
    return input && (input->GetKey(KeyCode::LeftShift) || input->GetKey(KeyCode::RightShift));
}
// Null for no element, for an element without a model object and for one that is not a counter, so
// callers need a single test.
Counter* CounterOf(const SceneElement* element) {
    return element ? dynamic_cast<Counter*>(element->DomainElement().get()) : nullptr;
}
}  // namespace

CounterController::CounterController(Dependencies dependencies) : _d(std::move(dependencies)) {}

CounterController::~CounterController() { Dispose(); }

// Adding as unsigned makes overflow well defined, where a signed sum would be undefined behaviour:
// 2147483647 plus 1 gives -2147483648, and a step of -1 from there leads back.
int32_t CounterController::Step(int32_t value, int32_t step) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(step));
}

// Starts with Dispose, so a second call does not register the handlers twice. The listeners hold a
// weak pointer and thus do not keep the controller alive.
void CounterController::Init() {
    Log::Debug("Initializing counter operations controller");
    Dispose();
    std::weak_ptr<CounterController> weak = weak_from_this();
    auto call = [weak](auto method) { return ListenerSet::Calling(weak, method); };
    if (_d.SceneView) _listeners.Listen(_d.SceneView->OnUpdate(), call(&CounterController::HandleViewUpdate));
    if (IElementHover* hover = _d.GameScene ? _d.GameScene->Hover() : nullptr) {
        _listeners.Listen(hover->ElementOnSetHover(), call(&CounterController::HandleSetHover));
        _listeners.Listen(hover->ElementOnResetHover(), call(&CounterController::HandleResetHover));
    }
    if (_d.Input) _listeners.Listen(_d.Input->Dispatcher().OnMouseScrollDiscrete(), call(&CounterController::HandleScroll));
    if (_d.Events) _subscribed = _d.Events->Subscribe(shared_from_this(), Names::CounterValueChanged);
}

// Unsubscribing takes an owning pointer to this object. During destruction lock() gives null, so
// the event subscription is given up here only while somebody still owns the controller.
void CounterController::Dispose() {
    _listeners.RemoveAll();
    if (_subscribed && _d.Events)
        if (auto self = weak_from_this().lock()) _d.Events->Unsubscribe(self, Names::CounterValueChanged);
    _subscribed = false;
}

bool CounterController::AbleInteract() const { return ModelExtensions::AbleInteract(_d.DomainModel); }

// Returns true on every path, also for events it ignores. The scene counter takes the value before
// the signal goes out, so the signal's listeners find it already synced.
bool CounterController::Process(const std::shared_ptr<Event>& e) {
    auto typed = std::dynamic_pointer_cast<Names::CounterValueChangedEvent>(e);
    if (!typed || e->Name() != Names::CounterValueChanged) return true;
    auto counter = std::dynamic_pointer_cast<Counter>(typed->Args());
    if (!counter || !_d.Elements) return true;
    auto* scene = dynamic_cast<ISceneCounter*>(_d.Elements->GetByElement(counter.get()));
    if (!scene) return true;
    scene->SyncValueFromModel(typed->Animated);
    if (_d.CounterValueChanged) _d.CounterValueChanged->Dispatch(counter);
    return true;
}

void CounterController::HandleSetHover(const std::shared_ptr<SceneElement>& element) {
    if (!AbleInteract() || !CounterOf(element.get())) return;
    _hovered = element;
    if (ISceneCamera* camera = _d.GameScene ? _d.GameScene->Camera() : nullptr) camera->SetScrollEnebled(false);
    if (ILocalCursor* cursor = _d.GameScene ? _d.GameScene->LocalCursor() : nullptr) cursor->ShowCounterIcon(true);
}

void CounterController::HandleResetHover(const std::shared_ptr<SceneElement>& element) {
    if (!AbleInteract() || !CounterOf(element.get())) return;
    // The sum belongs to one hover: the next counter starts again from zero.
    _diffValue = 0;
    ILocalCursor* cursor = _d.GameScene ? _d.GameScene->LocalCursor() : nullptr;
    if (cursor) cursor->ShowInfo2("");
    _hovered.Reset();
    if (ISceneCamera* camera = _d.GameScene ? _d.GameScene->Camera() : nullptr) camera->SetScrollEnebled(true);
    if (cursor) cursor->ShowCounterIcon(false);
}

Counter* CounterController::HoveredCounter() const { return CounterOf(_hovered.Get()); }

void CounterController::HandleScroll(float offset) {
    if (!AbleInteract()) return;
    SceneElement* hovered = _hovered.Get();
    Counter* counter = CounterOf(hovered);
    if (!counter) return;
    if (hovered->Selection() && hovered->Selection()->IsSelected()) counter->Deselect();
    // Only the sign of the offset matters: 3.0 and 0 both step up by one, -0.5 steps down by one.
    const int32_t step = offset >= 0 ? 1 : -1;
    _diffValue = Step(_diffValue, step);
    // A picture counter gets no label, but its value and the sum still change.
    if (counter->GetElementType() == GameElementType::Counters && !dynamic_cast<PictureCounter*>(counter))
        if (ILocalCursor* cursor = _d.GameScene ? _d.GameScene->LocalCursor() : nullptr) {
            // The magnitude of the most negative sum does not fit its own type.
            const int64_t sum = _diffValue;
            cursor->ShowInfo2(sum > 0 ? "+" + std::to_string(sum) : "-" + std::to_string(-sum));
        }
    counter->SetValue(Step(counter->CounterState()->CounterValue(), step));
}

// Leaves the wheel sum alone, so steps made with the key do not appear in the cursor label.
void CounterController::HandleViewUpdate(float) {
    if (!AbleInteract() || !_d.Input || !_d.Input->GetKeyDown(HotKeys::Flip.Key)) return;
    Counter* counter = HoveredCounter();
    if (!counter) return;
    counter->SetValue(Step(counter->CounterState()->CounterValue(), ShiftHeld(_d.Input) ? -1 : 1));
}

}  // namespace cv
