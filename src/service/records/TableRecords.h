#pragma once
// The small records the web API and the local saves exchange about a table: permissions,
// rule books, saved and changed element states, party scores and a seat's text status.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "service/json/Json.h"
#include "service/records/ManifestEnums.h"
#include "service/records/SeatColor.h"

namespace cv {

enum class UserSkillType : int32_t { Any = 0, Newbie = 100, KnowRules = 200, Expert = 300 };

// Who may manage what at a table.
struct GameTableSettings {
    bool AllowInvitePlayers = false;
    bool AllowManagePlayers = false;
    bool AllowManageParty = false;
    bool AllowManageTurnbased = false;
    cv::UserSkillType UserSkillType = cv::UserSkillType::Any;
    std::optional<bool> UseVoiceChat;
    std::vector<int32_t> LanguageIds;

    // Settings that allow everything.
    static const GameTableSettings& DemoSettings();
    CV_JSON_MEMBERS();
};

// One page of a rule book, an image.
struct GameRulePage {
    std::string Url;
    int32_t Number = 0;
    CV_JSON_MEMBERS();
};

// One rule book.
struct GameRuleInfo {
    std::string Name;
    std::string Language;
    std::vector<GameRulePage> Pages;
    CV_JSON_MEMBERS();
};

// A short reference to a rule book.
struct GameRuleShort {
    std::string Language;
    std::string Url;
    int32_t Order = 0;
    CV_JSON_MEMBERS();
};

// The rule books of a game; none when the game has none.
struct GameRulesInfo {
    std::optional<std::vector<GameRuleInfo>> Rules;
    CV_JSON_MEMBERS();
};

// The saved state of one element of a setup or table.
struct ElementSetupState {
    int32_t GameSetupElementId = 0;
    int32_t ElementId = 0;
    // The element's state in its JSON text form.
    std::string Properties;
    CV_JSON_MEMBERS();
};

// One changed property of one element during a running party.
struct ElementPartyState {
    int32_t GameSetupElementId = 0;
    ElementProperty Property{};
    // The new value as JSON text.
    std::string Value;
    CV_JSON_MEMBERS();
};

// One player's result in a party.
struct GamePartyScore {
    int32_t UserId = 0;
    std::string UserName;
    int32_t Score = 0;
    int32_t Place = 0;
    SeatColor Seat = SeatColor::Unknown;
    CV_JSON_MEMBERS();
};

// A party's score list: null while the party has none, apart from an empty list.
using GamePartyScores = std::optional<std::vector<GamePartyScore>>;

enum class TextStatusType : int32_t { Unknown = 0, System = 10, Setup = 20, User = 30 };

// The text status of a seat.
struct TextStatus {
    TextStatusType Type = TextStatusType::Unknown;
    // Position in the list of that kind, or -1 for a new text of the player's own.
    int32_t Idx = 0;
    // The text, or for system statuses the localisation key.
    std::string Text;

    TextStatus() = default;
    TextStatus(TextStatusType type, int32_t idx, std::string text) : Type(type), Idx(idx), Text(std::move(text)) {}
    CV_JSON_MEMBERS();
};

}  // namespace cv

CV_ENUM_NAMES(cv::UserSkillType, Any, Newbie, KnowRules, Expert);
CV_ENUM_NAMES(cv::TextStatusType, Unknown, System, Setup, User);
