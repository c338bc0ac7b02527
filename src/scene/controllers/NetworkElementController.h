#pragma once
// Makes the scene objects follow the element changes the model announces: other players'
// moves glide towards the model's position, their drops land at once, and flips, faces,
// selections, visibility, physics and dice follow for every player. The local player's own
// moves and drops are not replayed (its object already shows them), nor a drop on an element
// the local player has selected. Drag and release of another player switch that player's
// pointer, not the element. Keeps no state between events. Main thread only.
#include <memory>

#include "model/events/EventProcessor.h"

namespace cv {

class Element;
class EventManager;
class GameElements;
class IGameScene;
class Model;
class SceneElement;

class NetworkElementController final : public EventProcessor,
                                       public std::enable_shared_from_this<NetworkElementController> {
public:
    NetworkElementController(std::shared_ptr<IGameScene> gameScene, GameElements* elements, Model* model,
                             EventManager* events);
    ~NetworkElementController() override;
    NetworkElementController(const NetworkElementController&) = delete;
    NetworkElementController& operator=(const NetworkElementController&) = delete;

    void Init();
    void Dispose();
    bool Process(const std::shared_ptr<Event>& e) override;

private:
    SceneElement* Find(const std::shared_ptr<Element>& element, bool warn) const;
    void Flip(const std::shared_ptr<Element>& element, bool initiated);
    void AnimationState(const std::shared_ptr<Event>& e, const std::shared_ptr<Element>& element);
    void ControlChanged(const std::shared_ptr<Element>& element);

    std::shared_ptr<IGameScene> _gameScene;
    GameElements* _elements;
    Model* _model;
    EventManager* _events;
    bool _subscribed = false;
};

}  // namespace cv
