#include "service/SessionHookEvents.h"

#include <string>

namespace cv::detail {
namespace {
// Stand-in for the model's own session event classes until they exist: same names, the
// model as argument.
class SessionHookEvent final : public EventOf<Model*> {
public:
    SessionHookEvent(std::string_view name, Model* model) : EventOf<Model*>(model), _name(name) {}
    std::string_view Name() const override { return _name; }

private:
    std::string_view _name;
};
}  // namespace

std::shared_ptr<Event> MakeAuthRequiredEvent(Model* model) {
    return std::make_shared<SessionHookEvent>("Model.Session.AuthRequired", model);
}

std::shared_ptr<Event> MakeSessionLimitsAchievedEvent(Model* model) {
    return std::make_shared<SessionHookEvent>("Model.Session.LimitsAchieved", model);
}

}  // namespace cv::detail
