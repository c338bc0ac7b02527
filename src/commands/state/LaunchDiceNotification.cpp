/*
 * Carries a die's roll between clients. Notify packs the face the die has now, so the caller must
 * set it first. Handle, on the receiving side, finds the die by id, asks SenderPolicy about the
 * sender, sets the face and queues the event.
 */
#include "commands/state/LaunchDiceNotification.h"

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

const std::shared_ptr<LaunchDiceNotification>& LaunchDiceNotification::Instance() {
    static const auto instance = std::make_shared<LaunchDiceNotification>();
    return instance;
}

void LaunchDiceNotification::Notify(const std::shared_ptr<Element>& dice) {
    if (!dice || !dice->Model() || !dice->State()) return;
    NotificationValues::Send(dice->Model(), NotificationCode::DiceLaunched, NotificationValues::ElementFace(*dice), true,
                             true);
}

void LaunchDiceNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    // The message also comes back to the roller, who has already set the face and raised the
    // event; handling it would show the roll twice.
    if (!model || !sender || !data || data->Empty() || sender == model->CurrentPlayer()) return;
    const NotificationParameters p(NotificationCode::DiceLaunched, data);
    auto dice = ModelExtensions::ElementById(model, p.Required<int32_t>(ParameterCode::Element));
    if (!dice || !dice->State()) return;
    // The right is checked before the state is touched, so a refused roll leaves neither a new
    // face nor an event.
    if (!SenderPolicy::MayChange(NotificationCode::DiceLaunched, model, sender.get(), *dice, {.Lock = true})) return;
    dice->State()->SetBottomFace(p.Required<uint8_t>(ParameterCode::BottomFace));
    EventManager::Instance().Queue(std::make_shared<Model::Events::DiceLaunchedEvent>(dice, sender));
}

}  // namespace cv
