/*
 * Sends the faces of several elements in one message as two lists, ids and faces, matched by
 * position. Handle walks the pairs and treats each one on its own: an unknown element, a face
 * already shown or a missing right skips that pair and leaves the rest to go on. Accepted pairs
 * are turned through the helper that also turns deck members.
 */
#include "commands/state/FlipElementsNotification.h"

#include <algorithm>

#include "commands/state/FlipElementAction.h"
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

const std::shared_ptr<FlipElementsNotification>& FlipElementsNotification::Instance() {
    static const auto instance = std::make_shared<FlipElementsNotification>();
    return instance;
}

void FlipElementsNotification::Notify(const std::vector<std::shared_ptr<Element>>& elements) {
    if (elements.empty()) return;
    std::vector<uint8_t> faces;
    faces.reserve(elements.size());
    // An entry without an element or state still adds a 0, which keeps the face list as long as
    // the element list.
    for (const auto& element : elements) faces.push_back(element && element->State() ? element->State()->BottomFace() : 0);
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(NotificationValues::Ids(elements)));
    data.Set(ParameterCode::BottomFace, RoomValue(std::move(faces)));
    NotificationValues::Send(&Model::Instance(), NotificationCode::ElementsFlipped, data, true, true);
}

void FlipElementsNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty() || sender == model->CurrentPlayer()) return;
    const NotificationParameters p(NotificationCode::ElementsFlipped, data);
    const auto& ids = p.Required<std::vector<int32_t>>(ParameterCode::Element);
    const auto& faces = p.Required<std::vector<uint8_t>>(ParameterCode::BottomFace);
    // Lists of different length are cut to the shorter: with 3 ids and 2 faces, the pairs at 1 and
    // 0 are handled and the third id is ignored.
    for (size_t i = std::min(ids.size(), faces.size()); i-- > 0;) {
        auto element = ModelExtensions::ElementById(model, ids[i]);
        if (!element || !element->State() || faces[i] == element->State()->BottomFace()) continue;
        // Rights are checked per element, so one message can be accepted in part.
        if (!SenderPolicy::MayChange(NotificationCode::ElementsFlipped, model, sender.get(), *element, {.Lock = true}))
            continue;
        FlipElementAction::TurnTo(*element, faces[i]);
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementFlippedEvent>(element, sender));
    }
}

}  // namespace cv
