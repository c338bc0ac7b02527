/*
 * Connects the account and room records to JSON. The account records only list their members,
 * while the room is written and read by hand, since its private fields have underscored names that
 * differ from the JSON keys.
 */
#include "service/records/UserRecords.h"

#include "service/json/JsonRecord.h"

namespace cv {
namespace Services {

CV_JSON_RECORD(UserInfoPropeties, AvatarImageUrl)
CV_JSON_RECORD_DERIVED(CityLocation, GeoCoordinate, Id, CityName, CountryName, CountryCode, Order)
CV_JSON_RECORD(UserInfo, Id, ShortUrl, Status, CreationDate, LastActivityDate, Logins, Roles, Email, DisplayName,
               AlternativeDisplayName, About, Properties, LanguageSharedIds, PlayedTimeHours, City)
CV_JSON_RECORD(UserInfoEdit, UserId, Email, DisplayName, AboutMe, LanguagesSharedIds, LocationId, AvatarResourceId)

}  // namespace Services

namespace Client {

void RoomInfo::ToJson(JsonWriter& json) const {
    json::WriteMember(json, "Id", _id);
    json::WriteMember(json, "Name", _name);
    json::WriteMember(json, "Description", _description);
    json::WriteMember(json, "Status", _status);
}

// Updates only the fields whose keys are present; the others keep their earlier values, and
// unknown keys are skipped. A JSON null changes nothing.
void RoomInfo::FromJson(const JsonValue& json) {
    if (json.is_null()) return;
    if (!json.is_object()) json::WrongType("an object", json);
    for (const auto& [key, value] : json.items()) {
        // Folding the key to lower case lets "Name", "name" and "NAME" all fill the same field.
        auto name = ToLowerAscii(key);
        if (name == "id") json::ReadMember(value, _id, "Id");
        else if (name == "name") json::ReadMember(value, _name, "Name");
        else if (name == "description") json::ReadMember(value, _description, "Description");
        else if (name == "status") json::ReadMember(value, _status, "Status");
    }
}

}  // namespace Client
}  // namespace cv
