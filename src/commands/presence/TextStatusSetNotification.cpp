/*
 * Carries a seat's text status between clients. Notify packs the status into a table keyed by
 * parameter codes, and Handle unpacks it, sets it on the sender's seat and queues the event. Both
 * treat type Unknown as a cleared status, so a change to one side's fields needs the same change
 * on the other. The one shared instance holds no data.
 */
#include "commands/presence/TextStatusSetNotification.h"

#include "base/Format.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"
#include "service/records/TableRecords.h"

namespace cv {

namespace {
// The number is matched against the known types before the cast, so an unknown one throws here
// instead of travelling on as an enum value that no code expects.
TextStatusType ReadType(const NotificationParameters& p) {
    const int64_t type = p.Integer(ParameterCode::Type);
    switch (type) {
        case static_cast<int64_t>(TextStatusType::Unknown):
        case static_cast<int64_t>(TextStatusType::System):
        case static_cast<int64_t>(TextStatusType::Setup):
        case static_cast<int64_t>(TextStatusType::User):
            return static_cast<TextStatusType>(type);
        default:
            throw NotificationDataException(Format("Room message {0}: unknown text status type {1}", p.Code(), type));
    }
}
}  // namespace

const std::shared_ptr<TextStatusSetNotification>& TextStatusSetNotification::Instance() {
    static const auto instance = std::make_shared<TextStatusSetNotification>();
    return instance;
}

void TextStatusSetNotification::Notify(const std::shared_ptr<Seat>& seat, const std::shared_ptr<TextStatus>& status) {
    if (!seat || !seat->Model()) return;
    RoomTable data;
    // Receivers read nothing but the type of a cleared status.
    const bool cleared = !status || status->Type == TextStatusType::Unknown;
    if (!cleared) data.Set(ParameterCode::Id, RoomValue(int32_t{status->Idx}));
    data.Set(ParameterCode::Type, RoomValue(static_cast<int32_t>(cleared ? TextStatusType::Unknown : status->Type)));
    // An empty text goes out as null, and Handle turns a missing text back into an empty string.
    if (!cleared) data.Set(ParameterCode::Text, status->Text.empty() ? RoomValue(nullptr) : RoomValue(status->Text));
    NotificationValues::Send(seat->Model(), NotificationCode::TextStatusSet, data, true, false);
}

void TextStatusSetNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    auto seat = sender->Seat();
    // Tested before the fields are read, so a message from a player without a seat is dropped
    // unparsed.
    if (!seat || !seat->UserTextStatus()) return;
    const NotificationParameters p(NotificationCode::TextStatusSet, data);
    const TextStatusType type = ReadType(p);
    // Stays null for type Unknown, so a cleared status reaches SetCurrent as null here, while
    // SetTextStatusAction passes an object of type Unknown. Code that reads the current status has
    // to accept both forms.
    std::shared_ptr<TextStatus> status;
    if (type != TextStatusType::Unknown) {
        const int32_t idx = p.Required<int32_t>(ParameterCode::Id);
        const auto* text = p.Optional<std::string>(ParameterCode::Text);
        status = std::make_shared<TextStatus>(type, idx, text ? *text : std::string());
    }
    seat->UserTextStatus()->SetCurrent(status);
    EventManager::Instance().Queue(std::make_shared<Model::Events::TextStatusSetEvent>(seat));
}

}  // namespace cv
