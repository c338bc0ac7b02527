#pragma once
// Reacts to a change of the turn-based step: reports the new step to usage analytics and,
// when the step is played turn by turn and the turn is another player's, has the local
// player drop whatever they hold. The scene facade hands it out; the system-notification
// processor calls it. Main thread only.
#include <memory>

#include "app/scene/ITurnbasedManager.h"

namespace cv {

class DropElementsSignal;
class IAnalytics;
class Model;

class TurnbasedManager final : public ITurnbasedManager {
public:
    TurnbasedManager(Model* model, IAnalytics* analytics, std::shared_ptr<DropElementsSignal> dropElements);

    void HandleSwitchStepNotification() override;

private:
    Model* _model;
    IAnalytics* _analytics;
    std::shared_ptr<DropElementsSignal> _dropElements;
};

}  // namespace cv
