#pragma once
// Keeps the scene objects of counters showing the model's value (every player's changes,
// the local one's too, animated when the change says so) and lets the local player change
// the hovered counter: each wheel step adds or takes one, and a plain counter's cursor label
// shows the sum of the steps since the hover began ("+3", "-0"); the flip hot key adds one,
// or takes one with Shift. The camera's wheel zoom is off while a counter is hovered. Steps at
// the limits of the value wrap around. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/scene/Handle.h"
#include "model/events/EventProcessor.h"
#include "scene/controllers/ListenerSet.h"

namespace cv {

class Counter;
class CounterValueChangedSignal;
class EventManager;
class GameElements;
class IGameScene;
class IInputManager;
class ISceneView;
class Model;
class SceneElement;

class CounterController final : public EventProcessor, public std::enable_shared_from_this<CounterController> {
public:
    struct Dependencies {
        std::shared_ptr<IGameScene> GameScene;
        std::shared_ptr<ISceneView> SceneView;
        GameElements* Elements = nullptr;
        IInputManager* Input = nullptr;
        Model* DomainModel = nullptr;
        EventManager* Events = nullptr;
        std::shared_ptr<CounterValueChangedSignal> CounterValueChanged;
    };

    explicit CounterController(Dependencies dependencies);
    ~CounterController() override;
    CounterController(const CounterController&) = delete;
    CounterController& operator=(const CounterController&) = delete;

    void Init();
    void Dispose();
    bool Process(const std::shared_ptr<Event>& e) override;

    // The scene view's per-frame work: the flip hot key.
    void HandleViewUpdate(float deltaTime);
    void HandleScroll(float offset);
    int32_t DiffValue() const { return _diffValue; }

    // The value one step away, wrapping at the limits of 32 bits.
    static int32_t Step(int32_t value, int32_t step);

private:
    void HandleSetHover(const std::shared_ptr<SceneElement>& element);
    void HandleResetHover(const std::shared_ptr<SceneElement>& element);
    Counter* HoveredCounter() const;
    bool AbleInteract() const;

    Dependencies _d;
    Handle<SceneElement> _hovered;
    int32_t _diffValue = 0;
    ListenerSet _listeners;
    bool _subscribed = false;
};

}  // namespace cv
