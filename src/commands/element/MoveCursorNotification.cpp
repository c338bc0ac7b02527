/*
 * Streams a player's cursor pose and applies the poses received from others. Notify raises the
 * local event before it looks at the connection, so this client's listeners follow the cursor
 * offline too. Handle reads one float array, checks position and angles, and only then writes to
 * the sender's cursor and queues the event.
 */
#include "commands/element/MoveCursorNotification.h"

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "service/connection/GameConnection.h"

namespace cv {

const std::shared_ptr<MoveCursorNotification>& MoveCursorNotification::Instance() {
    static const auto instance = std::make_shared<MoveCursorNotification>();
    return instance;
}

void MoveCursorNotification::Notify(const std::shared_ptr<Player>& player) {
    if (!player) return;
    EventManager::Instance().Raise(std::make_shared<Model::Events::CursorMovedEvent>(player));
    const Model* model = player->Model();
    if (!model || !model->Connection() || model->Connection()->State() != ConnectionState::Joined) return;
    const Vector3& p = player->Cursor().Position();
    const Vector3& r = player->Cursor().Rotation();
    RoomTable data{{ParameterCode::Position, RoomValue(std::vector<float>{p.X, p.Y, p.Z, r.X, r.Y, r.Z})}};
    NotificationValues::Send(model, NotificationCode::CursorMoved, data, false, false);
}

void MoveCursorNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::CursorMoved, data);
    const auto* values = p.Optional<std::vector<float>>(ParameterCode::Position);
    // Three floats are the least that the indexing below needs; a shorter or missing array leaves
    // the cursor as it was.
    if (!values || values->size() < 3) return;
    const Vector3 position((*values)[0], (*values)[1], (*values)[2]);
    NotificationValues::CheckPosition(p, ParameterCode::Position, model, position);
    // The rotation is optional: {1, 2, 3} moves the cursor and keeps its old rotation, while {1,
    // 2, 3, 0, 90, 0} also turns it. Four or five floats count as a position alone.
    const bool turned = values->size() > 5;
    const Vector3 rotation = turned ? Vector3((*values)[3], (*values)[4], (*values)[5]) : Vector3();
    NotificationValues::CheckAngles(p, ParameterCode::Position, rotation);
    sender->Cursor().SetPosition(position);
    if (turned) sender->Cursor().SetRotation(rotation);
    EventManager::Instance().Queue(std::make_shared<Model::Events::CursorMovedEvent>(sender));
}

}  // namespace cv
