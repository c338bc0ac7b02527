/*
 * Lists the JSON members of the small table records and supplies one shared, read-only set of
 * fully permissive table settings.
 */
#include "service/records/TableRecords.h"

#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(GameTableSettings, AllowInvitePlayers, AllowManagePlayers, AllowManageParty, AllowManageTurnbased,
               UserSkillType, UseVoiceChat, LanguageIds)
CV_JSON_RECORD(GameRulePage, Url, Number)
CV_JSON_RECORD(GameRuleInfo, Name, Language, Pages)
CV_JSON_RECORD(GameRuleShort, Language, Url, Order)
CV_JSON_RECORD(GameRulesInfo, Rules)
CV_JSON_RECORD(ElementSetupState, GameSetupElementId, ElementId, Properties)
CV_JSON_RECORD(ElementPartyState, GameSetupElementId, Property, Value)
CV_JSON_RECORD(GamePartyScore, UserId, UserName, Score, Place, Seat)
CV_JSON_RECORD(TextStatus, Type, Idx, Text)

const GameTableSettings& GameTableSettings::DemoSettings() {
    // Built on the first call and then reused, so the reference stays valid. Members not set here
    // keep their defaults: skill Any, no voice chat value and no languages.
    static const GameTableSettings settings = [] {
        GameTableSettings s;
        s.AllowInvitePlayers = true;
        s.AllowManagePlayers = true;
        s.AllowManageParty = true;
        s.AllowManageTurnbased = true;
        return s;
    }();
    return settings;
}

}  // namespace cv
