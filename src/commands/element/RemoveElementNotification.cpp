/*
 * Sends the removal of one element to the other clients and applies such a message when it
 * arrives. Notify writes the element id and, where there is one, the selecting player. Handle
 * looks the element up by that id, checks the claimed selector against the sender and the kind of
 * element against the model's mode, and changes the model only after both checks pass.
 */
#include "commands/element/RemoveElementNotification.h"

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/containers/ContainerBase.h"
#include "model/elements/Element.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"
#include "service/records/ManifestInfo.h"

namespace cv {

const std::shared_ptr<RemoveElementNotification>& RemoveElementNotification::Instance() {
    static const auto instance = std::make_shared<RemoveElementNotification>();
    return instance;
}

void RemoveElementNotification::Notify(const Model* model, const std::shared_ptr<Element>& element) {
    if (!element) return;
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(int32_t{element->Id()}));
    // Leaving the key out is how a receiver learns that nobody had selected the element; Handle
    // reads a missing key as no selection.
    if (element->SelectedBy()) data.Set(ParameterCode::Player, RoomValue(int32_t{*element->SelectedBy()}));
    NotificationValues::Send(model, NotificationCode::ElementRemoved, data, true, false);
}

void RemoveElementNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    constexpr auto code = NotificationCode::ElementRemoved;
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(code, data);
    auto element = ModelExtensions::ElementById(model, p.Required<int32_t>(ParameterCode::Element));
    // An id this model does not know, for instance one already removed here, ends the message
    // without a log line.
    if (!element) return;
    const auto selector = p.OptionalInteger(ParameterCode::Player);
    if (selector && !SenderPolicy::IsSender(code, sender.get(), *selector)) return;
    // What the sender's own client lets it remove: any element in setup editing, a deck or a
    // container during play.
    const ModelMode mode = model->Mode();
    const bool inPlay = mode == ModelMode::Game || mode == ModelMode::DemoGame;
    const bool holder = (element->Manifest() && element->Manifest()->ElementType == GameElementType::Decks) ||
                        std::dynamic_pointer_cast<ContainerBase>(element) != nullptr;
    // In Setup the kind of element is irrelevant. In Game or DemoGame an element with neither a
    // Decks manifest nor a ContainerBase type stops here, and in other modes everything does.
    if (mode != ModelMode::Setup && !(inPlay && holder)) {
        Log::Warn("Room message {0} from {1} dropped: element '{2}' cannot be removed in mode {3}", code,
                  sender->ToString(), element->Id(), mode);
        return;
    }
    // This overwrites the selection stored here, clearing it when the key was absent, so the
    // removal starts from the state the sender had.
    element->SetSelectedBy(selector ? std::optional<int32_t>(static_cast<int32_t>(*selector)) : std::nullopt);
    model->RemoveElementInternal(element);
}

}  // namespace cv
