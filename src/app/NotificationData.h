#pragma once
// A request for a toast of the notification stack: its kind, the localization key of its
// text (a format with numbered placeholders), the values for the placeholders, the model's
// notice that caused it (for the other listeners of the request), and for a toast about a
// player that player and whether it is the local one.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "model/events/ModelEvents.h"

namespace cv {

class Player;

enum class NotificationType : int32_t { Default = 0, Good = 1, Bad = 2, Player = 3 };

struct NotificationData {
    // A toast about a player.
    NotificationData(std::string key, Model::SystemNotificationCode code, std::shared_ptr<cv::Player> player,
                     bool isCurrentPlayer, std::vector<std::any> parameters)
        : Type(NotificationType::Player),
          LocaleKey(std::move(key)),
          Parameters(std::move(parameters)),
          Code(code),
          Player(std::move(player)),
          IsCurrentPlayer(isCurrentPlayer) {}
    // A toast of the given kind about nobody.
    NotificationData(std::string key, Model::SystemNotificationCode code, NotificationType type,
                     std::vector<std::any> parameters)
        : Type(type), LocaleKey(std::move(key)), Parameters(std::move(parameters)), Code(code) {}

    NotificationType Type;
    std::string LocaleKey;
    std::vector<std::any> Parameters;
    Model::SystemNotificationCode Code;
    std::shared_ptr<cv::Player> Player;
    bool IsCurrentPlayer = false;
};

}  // namespace cv

CV_ENUM_NAMES(cv::NotificationType, Default, Good, Bad, Player);
