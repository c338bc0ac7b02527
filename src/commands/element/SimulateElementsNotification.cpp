/*
 * Sends the poses of a group of elements together with one physics flag, and writes both into the
 * element states on the receiving side. Position and rotation lists are flat, so the place of an
 * id in its list decides which three floats belong to it. Both sides queue a simulation event per
 * element, the sender only once the message has gone out.
 */
#include "commands/element/SimulateElementsNotification.h"

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

const std::shared_ptr<SimulateElementsNotification>& SimulateElementsNotification::Instance() {
    static const auto instance = std::make_shared<SimulateElementsNotification>();
    return instance;
}

void SimulateElementsNotification::Notify(const std::vector<std::shared_ptr<Element>>& elements, bool doSimulation,
                                          bool reliable) {
    if (elements.empty()) return;
    const Model* model = &Model::Instance();
    // The poses are taken from the elements at this moment, so a caller that wants a new pose sent
    // has to store it first.
    RoomTable data = NotificationValues::Poses(elements);
    data.Set(ParameterCode::Status, RoomValue(doSimulation));
    // When Send reports failure no events are queued, although the caller may already have changed
    // the physics flags.
    if (!NotificationValues::Send(model, NotificationCode::ElementsSimulationChange, data, reliable, false)) return;
    for (const auto& element : elements)
        if (element)
            EventManager::Instance().Queue(
                std::make_shared<Model::Events::ElementSimulationEvent>(element, model->CurrentPlayer()));
}

void SimulateElementsNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementsSimulationChange, data);
    NotificationValues::CheckPoses(p, model);
    const auto& ids = p.Required<std::vector<int32_t>>(ParameterCode::Element);
    const auto& positions = p.Required<std::vector<float>>(ParameterCode::Position);
    const auto& rotations = p.Required<std::vector<float>>(ParameterCode::Rotation);
    const bool simulate = p.Required<bool>(ParameterCode::Status);
    for (size_t i = 0; i < ids.size(); ++i) {
        auto element = ModelExtensions::ElementById(model, ids[i]);
        // An unknown id still owns its triple: the next id reads its own.
        if (!element || !element->State()) continue;
        // Element i uses floats 3i to 3i + 2: for i = 1 both lists need at least 6 values. Later
        // elements would need even more, so the loop ends here; elements handled before keep their
        // new pose.
        if (positions.size() < 3 * i + 3 || rotations.size() < 3 * i + 3) return;
        NotificationValues::SetPoseAt(p, *element->State(), i);
        // The pose is written before physics is switched, so a start begins from the sender's pose
        // and not from the old local one.
        element->State()->SetSimulatePhysics(simulate);
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementSimulationEvent>(element, sender));
    }
}

}  // namespace cv
