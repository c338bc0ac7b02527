#pragma once
// A request for a toast of the notification stack, sent through ShowNotificationSignal: the
// text's localisation key and its parameters, the kind (by which the toast picks its icon),
// the model's notification code that caused it (for the signal's other listeners) and, for a
// toast about a player, that player.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/EnumNames.h"
#include "model/events/ModelEvents.h"

namespace cv {

class Player;

enum class NotificationType : int32_t { Default = 0, Good = 1, Bad = 2, Player = 3 };

struct NotificationData {
    // A toast about a player.
    NotificationData(std::string localeKey, Model::SystemNotificationCode code, std::shared_ptr<cv::Player> player,
                     bool isCurrentPlayer, std::vector<std::any> parameters)
        : Type(NotificationType::Player),
          LocaleKey(std::move(localeKey)),
          Parameters(std::move(parameters)),
          Code(code),
          Player(std::move(player)),
          IsCurrentPlayer(isCurrentPlayer) {}
    // A toast of the given kind about no player.
    NotificationData(std::string localeKey, Model::SystemNotificationCode code, NotificationType type,
                     std::vector<std::any> parameters)
        : Type(type), LocaleKey(std::move(localeKey)), Parameters(std::move(parameters)), Code(code) {}

    NotificationType Type;
    std::string LocaleKey;
    std::vector<std::any> Parameters;
    Model::SystemNotificationCode Code;
    std::shared_ptr<cv::Player> Player;
    bool IsCurrentPlayer = false;
};

}  // namespace cv

CV_ENUM_NAMES(cv::NotificationType, Default, Good, Bad, Player);
