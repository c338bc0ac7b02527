/*
 * Passes lock flags between clients as two lists matched by index. Notify reads the flags from the
 * elements' states, so they must be set before the call. Handle takes the pairs one at a time: an
 * unknown, unchanged or refused element is passed over without stopping the others, and one event
 * at the end covers those that did change.
 */
#include "commands/state/LockChangedElementNotification.h"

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

const std::shared_ptr<LockChangedElementNotification>& LockChangedElementNotification::Instance() {
    static const auto instance = std::make_shared<LockChangedElementNotification>();
    return instance;
}

void LockChangedElementNotification::Notify(const std::vector<std::shared_ptr<Element>>& elements, Model* model) {
    if (elements.empty() || !model) return;
    std::vector<bool> flags;
    flags.reserve(elements.size());
    // One flag is pushed for every entry, false for a null or stateless one, so a gap does not
    // shift the flags behind it.
    for (const auto& element : elements) flags.push_back(element && element->State() && element->State()->Locked());
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(NotificationValues::Ids(elements)));
    data.Set(ParameterCode::Locked, RoomValue(std::move(flags)));
    NotificationValues::Send(model, NotificationCode::ElementLockChanged, data, true, false);
}

void LockChangedElementNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementLockChanged, data);
    const auto& ids = p.Required<std::vector<int32_t>>(ParameterCode::Element);
    // Asks for as many flags as there are ids before any element is touched, so flags[i] below
    // stays in range.
    const auto& flags = p.RequiredArray<bool>(ParameterCode::Locked, ids.size());
    std::vector<std::shared_ptr<Element>> changed;
    for (size_t i = 0; i < ids.size(); ++i) {
        auto element = ModelExtensions::ElementById(model, ids[i]);
        // An id repeated with the same flag counts once: if 4 and 9 are unlocked, locking ids 4,
        // 9, 4 lists 4 and 9, as 4 is already locked the second time.
        if (!element || !element->State() || element->State()->Locked() == flags[i]) continue;
        if (!SenderPolicy::MayChange(NotificationCode::ElementLockChanged, model, sender.get(), *element)) continue;
        element->State()->SetLocked(flags[i]);
        changed.push_back(element);
    }
    EventManager::Instance().Queue(std::make_shared<Model::Events::ElementLockChangedEvent>(sender, std::move(changed)));
}

}  // namespace cv
