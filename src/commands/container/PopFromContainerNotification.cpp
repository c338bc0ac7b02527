/*
 * Tells the other players which elements left a container, and applies such a message when it
 * arrives from one of them. Notify expects the caller to have changed the container already: it
 * only raises the local event and sends the ids. Handle makes the change itself, first the child
 * list and then each element's state, and queues the same kind of event. The message carries no
 * pose, so the elements take theirs from the receiver's own container.
 */
#include "commands/container/PopFromContainerNotification.h"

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

// The function-local static is built on the first call and shared by later ones; the language
// makes that first construction thread-safe.
const std::shared_ptr<PopFromContainerNotification>& PopFromContainerNotification::Instance() {
    static const auto instance = std::make_shared<PopFromContainerNotification>();
    return instance;
}

void PopFromContainerNotification::Notify(const std::shared_ptr<ContainerBase>& container,
                                          const std::vector<int32_t>& ids) {
    if (!container || ids.empty()) return;
    auto* model = container->Model();
    // The event names the current player as the one who took the elements, or nobody without a
    // model; the event queued by Handle names the sender instead.
    EventManager::Instance().Raise(std::make_shared<Model::Events::ContainerPopEvent>(
        container, ModelExtensions::ElementsById(model, ids), model ? model->CurrentPlayer() : nullptr));
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(int32_t{container->Id()}));
    data.Set(ParameterCode::DeckElements, RoomValue(ids));
    NotificationValues::Send(model, NotificationCode::ContainerPop, data, true, false);
}

void PopFromContainerNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ContainerPop, data);
    // The container id is a required value, while a missing or empty id list merely ends the
    // handling with nothing changed.
    auto container = ModelExtensions::ElementById<ContainerBase>(model, p.Required<int32_t>(ParameterCode::Element));
    if (!container) return;
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::DeckElements);
    if (!ids || ids->empty()) return;
    // Asked before the first write, so a refused message leaves the child list and the elements as
    // they were and queues no event.
    if (!SenderPolicy::MayChange(NotificationCode::ContainerPop, model, sender.get(), *container, {.Selection = false}))
        return;

    auto state = container->ContainerState();
    // Works by value and not by index, so it holds up when the two lists differ: {5, 6, 7} without
    // {6} is {5, 7}, wherever the 6 stands.
    state->SetElements(NotificationValues::Without(state->Elements(), *ids));

    auto elements = ModelExtensions::ElementsById(model, *ids);
    for (const auto& element : elements) {
        Log::Debug("Remote container popped. As part of container '{0}' updating element '{1}' BottomFace with '{2}' value.",
                   container->Id(), element->Id(), static_cast<int32_t>(state->BottomFace()));
        auto childState = element->State();
        if (!childState) continue;
        childState->SetDeckId(std::nullopt);
        childState->SetRotation(state->Rotation());
        childState->SetPosition(state->Position());
    }
    EventManager::Instance().Queue(std::make_shared<Model::Events::ContainerPopEvent>(container, elements, sender));
}

}  // namespace cv
