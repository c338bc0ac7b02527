#pragma once
// The service's records of a user account and of a room.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "service/records/DateTime.h"
#include "service/connection/GeoCoordinate.h"
#include "service/json/Json.h"

namespace cv {

enum class UserStatus : int32_t { NotActivated = 0, Activated = 1, PasswordResetRequested = 2 };
enum class LoginProvider : int32_t { Corvana = 0, Facebook = 1, Twitter = 2, Google = 3, Steam = 4 };
enum class RoomStatus : uint8_t { Unknown = 0, Started = 10, Frozen = 20 };

namespace Services {

struct UserInfoPropeties {
    std::string AvatarImageUrl;
    CV_JSON_MEMBERS();
};

// A home town.
struct CityLocation : GeoCoordinate {
    int32_t Id = 0;
    std::string CityName;
    std::string CountryName;
    std::string CountryCode;
    std::optional<int32_t> Order;
    CV_JSON_MEMBERS();
};

// A user account. The e-mail address is personal data: it is never written to a log.
struct UserInfo {
    int32_t Id = 0;
    std::string ShortUrl;
    UserStatus Status = UserStatus::NotActivated;
    DateTime CreationDate;
    std::optional<DateTime> LastActivityDate;
    std::map<LoginProvider, std::string> Logins;
    // The lists are null when the reply sent none, apart from empty ones.
    std::optional<std::vector<std::string>> Roles;
    std::string Email;
    std::string DisplayName;
    std::string AlternativeDisplayName;
    std::string About;
    std::shared_ptr<UserInfoPropeties> Properties;
    std::optional<std::vector<std::string>> LanguageSharedIds;
    double PlayedTimeHours = 0;
    std::shared_ptr<CityLocation> City;

    // The avatar address; empty when the record has no properties.
    std::string AvatarUri() const { return Properties ? Properties->AvatarImageUrl : std::string(); }
    CV_JSON_MEMBERS();
};

// The editable part of a profile.
struct UserInfoEdit {
    int32_t UserId = 0;
    std::string Email;
    std::string DisplayName;
    std::string AboutMe;
    // Null sends no list, apart from an empty one.
    std::optional<std::vector<std::string>> LanguagesSharedIds;
    std::optional<int32_t> LocationId;
    std::optional<int32_t> AvatarResourceId;
    CV_JSON_MEMBERS();
};

}  // namespace Services

namespace Client {

// A room of the service; only the service layer sets it (it is filled from JSON).
class RoomInfo {
public:
    const std::string& Id() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::string& Description() const { return _description; }
    RoomStatus Status() const { return _status; }
    CV_JSON_MEMBERS();

private:
    std::string _id;
    std::string _name;
    std::string _description;
    RoomStatus _status = RoomStatus::Unknown;
};

}  // namespace Client
}  // namespace cv

CV_ENUM_NAMES(cv::UserStatus, NotActivated, Activated, PasswordResetRequested);
CV_ENUM_NAMES(cv::LoginProvider, Corvana, Facebook, Twitter, Google, Steam);
CV_ENUM_NAMES(cv::RoomStatus, Unknown, Started, Frozen);
