#pragma once
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// A sound for the other players (code 3, reliable, to the others): {110: the sound's alias,
// 10: the ids of the elements it belongs to, null for none, 20: the playing player}. A
// receiver queues "Model.Audio.SoundPlayed" when that player is at its table.
class PlayNetworkSoundsNotification : public INotificationHandler {
public:
    static const std::shared_ptr<PlayNetworkSoundsNotification>& Instance();

    // Nothing without a model, an alias or a connection; no event on this client.
    void Notify(const Model* model, const std::string& alias, const std::vector<std::shared_ptr<Element>>& elements);

    uint8_t Notification() const override { return Byte(NotificationCode::NetworkSoundsPlayed); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
