/*
 * Tells the other players which elements went into a container, and applies such a message when it
 * arrives. Notify is called after the local change and sends the ids with the container's bottom
 * face. Handle narrows the ids in two steps, dropping those already held and those the sender may
 * not move, and works with the remaining list from there on: children, element states and the
 * queued event all come from it. The bottom face received only picks the end of the list and is
 * not stored in the container.
 */
#include "commands/container/PushToContainerNotification.h"

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/containers/ContainerBase.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

const std::shared_ptr<PushToContainerNotification>& PushToContainerNotification::Instance() {
    static const auto instance = std::make_shared<PushToContainerNotification>();
    return instance;
}

void PushToContainerNotification::Notify(const std::shared_ptr<ContainerBase>& container,
                                         const std::vector<int32_t>& ids) {
    if (!container || ids.empty()) return;
    auto* model = container->Model();
    // The local event goes out ahead of the message and names the current player, or nobody when
    // the container has no model.
    EventManager::Instance().Raise(std::make_shared<Model::Events::ContainerPushedEvent>(
        container, ModelExtensions::ElementsById(model, ids), model ? model->CurrentPlayer() : nullptr));
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(int32_t{container->Id()}));
    data.Set(ParameterCode::DeckElements, RoomValue(ids));
    // Sent so that a receiver whose copy shows another face still inserts at the end the sender
    // used.
    data.Set(ParameterCode::BottomFace, RoomValue(container->ContainerState()->BottomFace()));
    NotificationValues::Send(model, NotificationCode::ContainerPush, data, true, false);
}

void PushToContainerNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ContainerPush, data);
    auto container = ModelExtensions::ElementById<ContainerBase>(model, p.Required<int32_t>(ParameterCode::Element));
    if (!container) return;
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::DeckElements);
    if (!ids || ids->empty()) return;
    // Read before anything is changed: a required value has to be there before the list may be
    // touched.
    const uint8_t bottomFace = p.Required<uint8_t>(ParameterCode::BottomFace);
    constexpr auto code = NotificationCode::ContainerPush;
    // A bag takes in what the pusher may let go of (its own, no locked element), while only
    // another player's hold on the bag itself keeps it closed.
    if (!SenderPolicy::MayChange(code, model, sender.get(), *container, {.Selection = false})) return;

    // After any divergence a peer may name an element this container already holds: listing
    // it twice would corrupt the children, so it changes nothing.
    auto state = container->ContainerState();
    std::vector<int32_t> added;
    // NotYetIn also drops repeats within the message, so children {1, 2} and ids {2, 3, 3} leave
    // only 3 to test.
    for (int32_t id : NotificationValues::NotYetIn(state->Elements(), *ids)) {
        auto element = ModelExtensions::ElementById(model, id);
        // The policy needs an element to judge, so an id unknown to this model is listed without
        // that test. For a known one the sender must be allowed to change it, locks included.
        if (!element || SenderPolicy::MayChange(code, model, sender.get(), *element, {.Lock = true})) added.push_back(id);
    }
    // Nothing accepted means no list change and no event, which also covers a message received
    // twice.
    if (added.empty()) return;
    std::vector<int32_t> children = state->Elements();
    // Children {1, 2} and added {3, 4} give {1, 2, 3, 4} for a sender's face of 0 and {3, 4, 1, 2}
    // for any other.
    children.insert(bottomFace == 0 ? children.end() : children.begin(), added.begin(), added.end());
    state->SetElements(std::move(children));

    // Looked up from the accepted ids, not the received ones, so refused elements keep their
    // holder and rotation.
    auto elements = ModelExtensions::ElementsById(model, added);
    for (const auto& element : elements) {
        Log::Debug("Remote container pushed. As part of deck '{0}' updating element '{1}' BottomFace with '{2}' value.",
                   container->Id(), element->Id(), static_cast<int32_t>(state->BottomFace()));
        auto childState = element->State();
        if (!childState) continue;
        childState->SetDeckId(container->Id());
        childState->SetRotation(state->Rotation());
    }
    EventManager::Instance().Queue(std::make_shared<Model::Events::ContainerPushedEvent>(container, elements, sender));
}

}  // namespace cv
