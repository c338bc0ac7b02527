#pragma once
// The two session events the web hooks queue. They carry the model as their argument.
#include <memory>

#include "model/Event.h"

namespace cv {

class Model;

namespace detail {
// Makes the "Model.Session.AuthRequired" and "Model.Session.LimitsAchieved" events.
std::shared_ptr<Event> MakeAuthRequiredEvent(Model* model);
std::shared_ptr<Event> MakeSessionLimitsAchievedEvent(Model* model);
}  // namespace detail

}  // namespace cv
