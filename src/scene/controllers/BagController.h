#pragma once
// The bags on the table. A drag that starts on an unselected (or a locked) bag takes the take
// count of its elements at random, laid out under the pointer; a drag that reaches a bag
// lights it up when the bag takes what is dragged, and its end there puts the dragged
// elements in (a deck as its cards). While the pointer rests on a bag the wheel sets the take
// count (the camera's wheel zoom is off meanwhile) and the cursor shows the bag's count and
// the take count. Elements that went into or came out of a bag, by anybody, are hidden, or
// shown at the bag turned like it.
//
// A drop into a bag that is refused at its end (the bag out of the local player's control,
// a play mode's refusal, or content the bag does not take) still lets the stopped elements
// fall, with the commands of an ordinary release, so nothing stays hanging at drag height.
//
// The element controller asks HandleViewOnDragEnd first at the end of every drag. The menu
// service reads and sets the take count. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"
#include "model/events/EventProcessor.h"
#include "scene/controllers/ListenerSet.h"
#include "scene/controllers/ITakeCountController.h"

namespace cv {

class EventManager;
class GameObject;
class HideElementActionsSignal;
class IAudioManager;
class IGameScene;
class IInputDispatcher;
class IInputManager;
class IMenuService;
class ISceneView;
class InputReciever;
class Model;
class SceneElement;

class BagController final : public EventProcessor,
                            public ITakeCountController,
                            public std::enable_shared_from_this<BagController> {
public:
    struct Dependencies {
        std::shared_ptr<ISceneView> SceneView;
        std::shared_ptr<IGameScene> GameScene;
        std::shared_ptr<IInputManager> InputManager;
        Model* DomainModel = nullptr;
        EventManager* DomainModelEvents = nullptr;
        std::shared_ptr<IAudioManager> AudioManager;
        // Asked when needed: the menu service itself reads this controller's take count.
        std::function<std::shared_ptr<IMenuService>()> MenuService;
        std::shared_ptr<HideElementActionsSignal> HideElementActions;
    };

    explicit BagController(Dependencies dependencies);
    ~BagController() override;
    BagController(const BagController&) = delete;
    BagController& operator=(const BagController&) = delete;

    void Init();
    void Cleanup();

    // True when the drag's end belonged to a bag.
    bool HandleViewOnDragEnd(const std::shared_ptr<InputReciever>& target);

    int32_t TakeCount() const override { return _takeCount; }
    int32_t GetTakeCount() const { return _takeCount; }
    void UpdateTakeCount(Element& element, int32_t newTakeCount) override;

    bool Process(const std::shared_ptr<Event>& e) override;

    // The bag a drag now hangs over, and the hovered one; null for none.
    SceneElement* DropTarget() const;
    SceneElement* HoveredBag() const;

private:
    void HandleViewOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2& startPos);
    void HandleOnDragOver(const std::shared_ptr<InputReciever>& target, const std::shared_ptr<GameObject>& dragged);
    void HandleOnDragOut(const std::shared_ptr<InputReciever>& target, const std::shared_ptr<GameObject>& dragged);
    void HandleSetHover(const std::shared_ptr<SceneElement>& element);
    void HandleResetHover(const std::shared_ptr<SceneElement>& element);
    void HandleOnMouseScroll(float offset);
    void HandleHideActions(const std::shared_ptr<SceneElement>& element);
    void HandleBagPushed(const std::shared_ptr<Event>& e);
    void HandleBagPop(const std::shared_ptr<Event>& e);

    bool InteractionAllowed() const;
    bool ControlHeld() const;
    bool MultiTouch() const;
    bool JustChanged() const { return _contentJustPopped || _contentJustPushed; }
    // The bag's scene element the receiver stands for; null for anything else.
    SceneElement* BagOf(const std::shared_ptr<InputReciever>& receiver) const;
    bool AnyForbidsBags(const std::vector<SceneElement*>& moving) const;
    // A refused drop: the stopped elements fall as after a plain release.
    void LetFall(const std::vector<SceneElement*>& stopped);
    void UpdateTakeInfo(int32_t count, bool changed);
    void PlayForEverybody(const char* alias);

    Dependencies _d;
    IInputDispatcher* _sceneEvents = nullptr;
    Handle<SceneElement> _dropTarget;
    Handle<SceneElement> _hoveredBag;
    bool _contentJustPopped = false;
    bool _contentJustPushed = false;
    int32_t _takeCount = 1;
    bool _initialized = false;
    ListenerSet _listeners;
};

}  // namespace cv
