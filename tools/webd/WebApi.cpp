// The web API and content host of webd. Nothing a request carries is trusted: ids in paths
// are decimal numbers, bodies are JSON objects of bounded depth whose fields are checked for
// their type and range before anything is changed, and a refused request changes nothing.
#include "WebApi.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string_view>

#include "base/CaseFolding.h"
#include "base/EnumNames.h"
#include "model/ClientPlatformType.h"
#include "service/json/JsonRecord.h"
#include "service/records/SeatColor.h"

// The documents are edited in place and written back in their own key order.
#include <nlohmann/json.hpp>

namespace cv::webd {

using Json = nlohmann::ordered_json;

namespace {

// A request webd refuses: the status and reason of its answer.
struct Refusal {
    int Status;
    std::string Reason;
};
// Ends a call from any depth: WebApi::Handle catches the Refusal and makes the answer of it. A
// Refusal is no std::exception, so it needs its own catch there, and the handlers for
// JsonParseError let it pass.
[[noreturn]] void Refuse(int status, std::string reason) { throw Refusal{status, std::move(reason)}; }

// Guests are numbered upwards from here, so a guest's id is never 0, which the chat uses for a
// line without a signed-in user.
constexpr int32_t FirstGuestId = 1001;

// Compact text with non-ASCII letters left as they are. The replace handler puts a replacement
// character for invalid UTF-8, where the library's default would throw and turn the answer into a
// 500.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Read as the client reads JSON: in time linear in the text (the library's own parse looks
// up every key of an object among all before it), nested at most json::MaxDepth levels, and a
// number beyond the double range refused like any malformed text.
Json ParseJson(const std::string& text, const std::string& what) {
    Json value;
    try {
        json::ParseText(text, value, what + " is refused: ");
    } catch (const JsonParseError& e) {
        // 400, because this text came with the request; ReadDataJson answers 500 for the same
        // failure in a file of the data folder.
        Refuse(400, e.what());
    }
    return value;
}

Json BodyObject(const Call& call) {
    // A body of nothing but white space gets a message of its own instead of a parser error.
    if (call.Body.find_first_not_of(" \t\r\n") == std::string::npos) Refuse(400, "the request needs a JSON body");
    Json body = ParseJson(call.Body, "the body");
    if (!body.is_object()) Refuse(400, "the body must be a JSON object");
    return body;
}

// ---- Fields, matched without regard to case as the client's own reader does -----------------

// The value under `name` (Json or const Json), or null.
template <class J>
J* Field(J& object, std::string_view name) {
    // Null for anything but an object lets callers chain lookups, as in Integer(Field(seat,
    // "Position")), without checking each step.
    if (!object.is_object()) return nullptr;
    // The first match in document order wins when two keys differ only in case. The pointer leads
    // into the object itself, so adding or removing a key there can leave it dangling.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (EqualsIgnoreCase(it.key(), name)) return &it.value();
    return nullptr;
}

void RemoveField(Json& object, std::string_view name) {
    if (!object.is_object()) return;
    // Every spelling of the name has to go, or Field would find the next one afterwards. The keys
    // are collected first because erasing during the walk would invalidate the iterator.
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (EqualsIgnoreCase(it.key(), name)) keys.push_back(it.key());
    for (const auto& key : keys) object.erase(key);
}

void SetField(Json& object, std::string_view name, Json value) {
    // An existing key keeps its spelling and its place in the document; only a new key takes the
    // spelling of `name` and goes to the end.
    if (Json* existing = Field(object, name)) {
        *existing = std::move(value);
        return;
    }
    object[std::string(name)] = std::move(value);
}

// The array under `name`, made when missing or of another type.
Json& ArrayField(Json& object, std::string_view name) {
    Json* found = Field(object, name);
    if (!found) {
        object[std::string(name)] = Json::array();
        found = Field(object, name);
    }
    // A value of another type is replaced, not refused: "Seats": null becomes an empty array that
    // the caller can append to.
    if (!found->is_array()) *found = Json::array();
    return *found;
}

std::optional<int64_t> Integer(const Json* value) {
    // Null gives nothing, so the result of Field can be passed straight in. Nothing compares
    // unequal to every number, so an entry without the field never matches a search for an id.
    if (!value) return std::nullopt;
    if (value->is_number_integer()) return value->get<int64_t>();
    if (value->is_number_unsigned()) {
        auto v = value->get<uint64_t>();
        if (v <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(v);
    }
    return std::nullopt;
}

// A whole number in [min, max]; a missing key or null is `fallback`, as the client leaves
// default values out of what it writes. The fallback meets the same range, so leaving a
// field out never sets what sending it would not.
int64_t IntOr(const Json& body, std::string_view name, int64_t fallback, int64_t min, int64_t max) {
    const Json* value = Field(body, name);
    if (!value || value->is_null()) {
        // The range decides whether a field is required. A seat's "Color" has fallback 0 and range
        // 1 to 8, so leaving it out is refused; the turn's "PlayerColor" has fallback 0 and range
        // 0 to 8, so leaving it out means 0.
        if (fallback < min || fallback > max) Refuse(400, "'" + std::string(name) + "' is missing");
        return fallback;
    }
    auto number = Integer(value);
    // A wrong type and a number out of range get the same message, which names both bounds; the
    // bounds themselves are allowed.
    if (!number || *number < min || *number > max)
        Refuse(400, "'" + std::string(name) + "' must be a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max));
    return *number;
}

std::string TextOr(const Json& body, std::string_view name) {
    const Json* value = Field(body, name);
    // Missing, null and an empty text all come back as the empty string, so a caller that needs a
    // text has to check for that itself.
    if (!value || value->is_null()) return {};
    if (!value->is_string()) Refuse(400, "'" + std::string(name) + "' must be a text");
    return value->get<std::string>();
}

// A text that goes into the table's chat: at most a chat line long.
std::string ChatTextOr(const Json& body, std::string_view name) {
    std::string text = TextOr(body, name);
    // The limit counts bytes, not letters: a letter that takes two bytes in UTF-8 counts twice. A
    // text of exactly the limit passes.
    if (text.size() > WebApi::MaxChatLineBytes)
        Refuse(400, "'" + std::string(name) + "' is longer than " + std::to_string(WebApi::MaxChatLineBytes) + " bytes");
    return text;
}

int64_t PathId(const std::string& segment) {
    // Eighteen digits are at most 999999999999999999, below the int64_t maximum of nineteen
    // digits, so std::stoll cannot overflow. Signs and spaces are refused.
    if (segment.empty() || segment.size() > 18 ||
        segment.find_first_not_of("0123456789") != std::string::npos)
        Refuse(400, "'" + segment + "' is not an id");
    // Leading zeros are dropped, so "007" is 7. Callers build file names from this number, not
    // from the segment, and both spellings reach the same file.
    return std::stoll(segment);
}

std::string NowIso() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    // gmtime_r fills the local struct, where gmtime would share one buffer among all threads.
    gmtime_r(&seconds, &utc);
    char text[80];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. The result is UTC in whole
    // seconds, with the Z to say so.
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// Seats are given the colours 1 to 8. 0 stands for no colour: it is what a seat without the field
// counts as, and the turn call accepts it too.
constexpr int64_t MaxSeatColor = 8;

bool KnownPlatform(const std::string& name) {
    // The walk ends at iOS, so a platform with a higher value stays unknown until this bound
    // moves. The comparison minds case, unlike the field names of a body.
    for (int32_t i = 0; i <= static_cast<int32_t>(ClientPlatformType::iOS); ++i)
        if (EnumName(static_cast<ClientPlatformType>(i)) == name) return true;
    return false;
}

// Matches `path` against `pattern`, where "*" stands for any one segment (collected in args).
bool Match(const std::vector<std::string>& path, std::initializer_list<const char*> pattern,
           std::vector<std::string>& args) {
    // With equal lengths required, "*" stands for exactly one segment, never for none or several.
    if (path.size() != pattern.size()) return false;
    // A failed match can leave some segments in `args`, so they mean something only after true.
    // They come in the order of the stars in the pattern.
    args.clear();
    size_t i = 0;
    for (const char* part : pattern) {
        if (std::string_view(part) == "*")
            args.push_back(path[i]);
        else if (path[i] != part)
            return false;
        ++i;
    }
    return true;
}

// ---- Party state ------------------------------------------------------------------------------

// How each element property is stored in the element's state text.
enum class ValueKind { Vector, Byte, Int, NullableInt, IntArray, Bool };
struct PropertyRule {
    // The number a client sends as "Property"; Name is the key it gets in the element's
    // "Properties" text.
    int64_t Number;
    const char* Name;
    ValueKind Kind;
};
// All but the last of these are kept in the "Properties" text. 1000 is a field of the element's
// record itself, and ApplyChanges treats it apart.
constexpr PropertyRule PropertyRules[] = {
    {1, "Position", ValueKind::Vector},     {2, "Rotation", ValueKind::Vector},  {3, "BottomFace", ValueKind::Byte},
    {4, "DeckId", ValueKind::NullableInt},  {5, "Elements", ValueKind::IntArray}, {6, "Seat", ValueKind::NullableInt},
    {7, "Scale", ValueKind::Vector},        {8, "Locked", ValueKind::Bool},      {9, "CounterValue", ValueKind::Int},
    {10, "SeatColor", ValueKind::Int},      {11, "IsVisible", ValueKind::Bool},  {1000, "ElementId", ValueKind::Int},
};

bool Int32(const Json& value) {
    auto number = Integer(&value);
    return number && *number >= INT32_MIN && *number <= INT32_MAX;
}

bool Fits(ValueKind kind, const Json& value) {
    switch (kind) {
        case ValueKind::Vector:
            // Components may be left out: {} and {"X": 1, "Z": 2} fit, {"W": 1} does not.
            if (!value.is_object() || value.size() > 3) return false;
            for (const auto& [key, component] : value.items())
                if (!component.is_number() || !(EqualsIgnoreCase(key, "X") || EqualsIgnoreCase(key, "Y") || EqualsIgnoreCase(key, "Z")))
                    return false;
            return true;
        case ValueKind::Byte: {
            auto number = Integer(&value);
            return number && *number >= 0 && *number <= 255;
        }
        case ValueKind::Int: return Int32(value);
        // The one kind that takes null; ReadChanges then stores it as no value, the same as a
        // blank text.
        case ValueKind::NullableInt: return value.is_null() || Int32(value);
        case ValueKind::IntArray:
            // An empty array fits, since all_of holds for no entries.
            return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& v) { return Int32(v); });
        case ValueKind::Bool: return value.is_boolean();
    }
    return false;
}

struct Change {
    // The "GameSetupElementId" of the element to change, not the property named ElementId.
    int64_t ElementId;
    // Points into the constant PropertyRules table, so it outlives the change. ReadChanges lets no
    // change through without a rule.
    const PropertyRule* Rule;
    // Nothing: the property goes back to its default (it is left out of the state text).
    std::optional<Json> Value;
};

std::vector<Change> ReadChanges(const Json& body) {
    // Every entry is checked before the list is returned, and only then does ApplyChanges touch
    // the table. If State[3] is bad, the changes of State[0] to State[2] are not made either.
    std::vector<Change> changes;
    const Json* states = Field(body, "State");
    // A missing or null "State" is an empty list of changes, and the update then succeeds without
    // doing anything.
    if (!states || states->is_null()) return changes;
    if (!states->is_array()) Refuse(400, "'State' must be an array");
    for (size_t i = 0; i < states->size(); ++i) {
        const Json& entry = (*states)[i];
        const std::string at = "State[" + std::to_string(i) + "]: ";
        if (!entry.is_object()) Refuse(400, at + "each state must be an object");
        Change change;
        try {
            // Fallback 0 lies below the minimum of 1, which makes the id required.
            change.ElementId = IntOr(entry, "GameSetupElementId", 0, 1, INT32_MAX);
            // A missing "Property" reads as 0. No rule has that number, so it is refused below as
            // an unknown property.
            const int64_t property = IntOr(entry, "Property", 0, INT32_MIN, INT32_MAX);
            change.Rule = nullptr;
            for (const auto& rule : PropertyRules)
                if (rule.Number == property) change.Rule = &rule;
            if (!change.Rule) Refuse(400, "unknown property " + std::to_string(property));
            // "Value" is a text that itself holds JSON: the position arrives as a string with an
            // object written in it, so it is parsed a second time here.
            const std::string text = TextOr(entry, "Value");
            if (text.find_first_not_of(" \t\r\n") != std::string::npos) {
                Json value = ParseJson(text, "'Value'");
                if (!Fits(change.Rule->Kind, value))
                    Refuse(400, "'Value' does not fit the property " + std::string(change.Rule->Name));
                if (!value.is_null()) change.Value = std::move(value);
            }
        } catch (Refusal& refusal) {
            // Caught by reference and rethrown with a bare throw, so the reason keeps the added
            // prefix, for example "State[2]: 'Value' must be a text".
            refusal.Reason = at + refusal.Reason;
            throw;
        }
        changes.push_back(std::move(change));
    }
    return changes;
}

// ---- Kept state -------------------------------------------------------------------------------

struct User {
    int32_t Id = 0;
    std::string DisplayName;
    // Also the key of this user in ApiState::Guests, and what a session token leads to.
    std::string Login;
};

struct Table {
    // The table's whole document as the manifest call sends it, with the setup's keys filled in by
    // LoadTable.
    Json Doc;
    // One above the highest element id known. It grows when an id is handed out and when a state
    // update names a higher one.
    int64_t NextElementId = 1;
    // Kept apart from Doc, so the manifest does not carry it; the oldest line is first.
    Json Chat = Json::array();
    // Goes on counting when old lines are dropped, so no two lines of a party share an id.
    int32_t NextChatId = 1;
};

Json* SeatAt(Json& doc, int64_t position) {
    // Seats are found by their "Position" value, not by their index in the array: removing a seat
    // leaves a gap and the others keep their positions.
    for (auto& seat : ArrayField(doc, "Seats"))
        if (Integer(Field(seat, "Position")) == position) return &seat;
    return nullptr;
}

Json SeatsReply(Json& doc) {
    // The arrays are copied into the reply. `doc` is not const because ArrayField adds an empty
    // array where one is missing.
    Json reply = Json::object();
    reply["Seats"] = ArrayField(doc, "Seats");
    reply["Players"] = ArrayField(doc, "Players");
    return reply;
}

Json PartyReply(Json& doc) {
    Json reply = Json::object();
    // The reply uses the spelling listed here even if the document has another one, and leaves out
    // what the document lacks.
    for (const char* name : {"GameTableId", "GamePartyId", "Status", "StatusModificationTimeUtc", "Scores"})
        if (const Json* value = Field(doc, name)) reply[name] = *value;
    return reply;
}

void SetStatus(Json& doc, int status) {
    // Both fields change together, so the time always belongs to the status beside it.
    SetField(doc, "Status", status);
    SetField(doc, "StatusModificationTimeUtc", NowIso());
}

}  // namespace

struct ApiState {
    // Filled by LoadTable on first use. A std::map keeps its entries in place, so a Table& stays
    // valid while other tables are added, until its own entry is erased. WebApi::Api holds its
    // lock around every use of this struct.
    std::map<int64_t, Table> Tables;
    // The next free element id of each setup by setup id, read from the setup's file at the first
    // request and counted here from then on.
    std::map<int64_t, int64_t> NextSetupElementId;
    std::map<std::string, User> Guests;            // by login
    std::map<std::string, std::string> Sessions;   // token -> login
    int32_t NextUserId = FirstGuestId;
    std::mt19937_64 Random{std::random_device{}()};
};

namespace {

std::optional<Json> ReadDataJson(const DataFolder& data, const std::string& relative) {
    auto text = data.Read(relative);
    // A missing file is left to the caller: for LoadTable it is a 404, for the client config an
    // empty answer.
    if (!text) return std::nullopt;
    Json json;
    try {
        json::ParseText(*text, json, "the data file " + relative + " is refused: ");
    } catch (const JsonParseError& e) {
        // 500, since the fault lies in the data folder and the client can do nothing about it.
        Refuse(500, e.what());
    }
    if (!json.is_object()) Refuse(500, "the data file " + relative + " is not a JSON object");
    return json;
}

int64_t NextId(const Json& doc) {
    // Entries without a usable id count as 0, so an empty list gives 1. Ids 3, 7 and 5 give 8;
    // gaps are not filled.
    int64_t highest = 0;
    if (const Json* elements = Field(doc, "Elements"); elements && elements->is_array())
        for (const auto& entry : *elements)
            highest = std::max(highest, Integer(Field(entry, "GameSetupElementId")).value_or(0));
    return highest + 1;
}

Table& LoadTable(ApiState& state, const DataFolder& data, int64_t id) {
    auto found = state.Tables.find(id);
    // Once loaded, the table in memory is the one that counts; its file is read again only after a
    // reset.
    if (found != state.Tables.end()) return found->second;
    auto doc = ReadDataJson(data, "tables/" + std::to_string(id) + ".json");
    if (!doc) Refuse(404, "no table " + std::to_string(id));
    // A table names its setup; what the table's own file leaves out comes from the setup.
    if (auto setupId = Integer(Field(*doc, "SetupId")); setupId && *setupId >= 0)
        if (auto setup = ReadDataJson(data, "setups/" + std::to_string(*setupId) + ".json"))
            for (const auto& [key, value] : setup->items())
                if (!Field(*doc, key)) (*doc)[key] = value;
    // After the merge, so an id from either file is kept and only a document with none gets the
    // one from the path.
    if (!Field(*doc, "GameTableId")) (*doc)["GameTableId"] = id;
    Table table;
    table.Doc = std::move(*doc);
    // Has to follow the merge: the elements may come from the setup, and counting before that
    // would hand out ids they already use.
    table.NextElementId = NextId(table.Doc);
    // Stored as the last step, so a refusal on the way leaves no half-loaded table behind.
    return state.Tables.emplace(id, std::move(table)).first->second;
}

const User* SessionUser(ApiState& state, const Call& call) {
    if (call.SessionToken.empty()) return nullptr;
    auto session = state.Sessions.find(call.SessionToken);
    if (session == state.Sessions.end()) return nullptr;
    // The token leads to a login and the login to the user. Guests are never erased, so the
    // pointer stays valid.
    auto user = state.Guests.find(session->second);
    return user == state.Guests.end() ? nullptr : &user->second;
}

const User& RequireUser(ApiState& state, const Call& call) {
    const User* user = SessionUser(state, call);
    // Callers ask for the user before they change anything, so a 401 leaves the table as it was.
    if (!user) Refuse(401, "not signed in");
    return *user;
}

std::string NewToken(ApiState& state) {
    // Two numbers of 16 hex digits each make 32 characters, and the terminating zero the 33rd.
    char text[33];
    std::snprintf(text, sizeof(text), "%016llx%016llx", static_cast<unsigned long long>(state.Random()),
                  static_cast<unsigned long long>(state.Random()));
    return text;
}

void ApplyChanges(Table& table, const std::vector<Change>& changes) {
    Json& elements = ArrayField(table.Doc, "Elements");
    // Applied in order, so the later of two changes to the same property wins. The values are
    // taken as they are: ReadChanges has checked them.
    for (const auto& change : changes) {
        Json* entry = nullptr;
        for (auto& candidate : elements)
            if (Integer(Field(candidate, "GameSetupElementId")) == change.ElementId) entry = &candidate;
        if (!entry) {
            // A new element of the party (a deck made at the table, say): its record starts here.
            elements.push_back({{"GameSetupElementId", change.ElementId}, {"ElementId", 0}, {"Properties", "{}"}});
            // Taken after the push_back, which may have moved the array's entries.
            entry = &elements.back();
            // Keeps the counter above ids the clients choose: with 8 next, an update for element
            // 12 makes it 13, and one for element 5 leaves it at 8.
            table.NextElementId = std::max(table.NextElementId, change.ElementId + 1);
        }
        if (change.Rule->Number == 1000) {
            // Without a value the element id goes back to 0, the same as in a new record.
            SetField(*entry, "ElementId", change.Value.value_or(0));
            continue;
        }
        Json properties = Json::object();
        if (const Json* text = Field(*entry, "Properties"); text && text->is_string()) {
            // A text that cannot be read is not refused here: earlier changes of the list are
            // already in the document, and throwing would leave the update half done.
            try {
                json::ParseText(text->get<std::string>(), properties, "the properties are refused: ");
            } catch (const JsonParseError&) {
            }
            if (!properties.is_object()) properties = Json::object();
        }
        if (change.Value)
            SetField(properties, change.Rule->Name, *change.Value);
        else
            RemoveField(properties, change.Rule->Name);
        // Written back after each change, because the next one for the same element starts from
        // this text.
        SetField(*entry, "Properties", Dump(properties));
    }
}

void AddPlayer(Json& doc, const User& user) {
    Json& players = ArrayField(doc, "Players");
    // A player already listed keeps the entry as it is, so joining a second time adds nothing.
    for (const auto& player : players)
        if (Integer(Field(player, "UserId")) == user.Id) return;
    players.push_back({{"UserId", user.Id}, {"DisplayName", user.DisplayName}});
}

void AddChat(Table& table, const std::string& name, int32_t userId, const std::string& text, int64_t color,
             int entryType) {
    Json entry = {{"Id", table.NextChatId++}, {"UserDisplayName", name}, {"UserId", userId}, {"Message", text},
                  {"Color", color}, {"TimestampUtc", NowIso()}, {"EntryType", entryType}};
    // The line is added first and then the oldest is dropped, so the chat never stays above its
    // limit: each new line pushes out one old one.
    table.Chat.push_back(std::move(entry));
    if (table.Chat.size() > WebApi::MaxChatEntries) table.Chat.erase(table.Chat.begin());
}

// Success with an empty body, for calls whose client needs nothing back.
Reply Ok() { return Reply::Of(""); }
Reply Ok(const Json& json) { return Reply::Of(Dump(json)); }

// ---- The table calls --------------------------------------------------------------------------

Reply TableCall(ApiState& state, const DataFolder& data, const Call& call, int64_t tableId,
                const std::vector<std::string>& rest) {
    std::vector<std::string> args;
    const bool get = call.Method == "GET";
    // Before any route is matched, so an unknown table gives "no table" whatever the call. `rest`
    // holds the segments after the table's id.
    Table& table = LoadTable(state, data, tableId);
    Json& doc = table.Doc;

    if (get && Match(rest, {"party", "current", "manifest"}, args)) {
        // A table the service makes has its maker for host; a table of the data folder without
        // one takes the first signed-in player who opens it.
        if (!Integer(Field(doc, "HostUserId")))
            if (const User* user = SessionUser(state, call)) {
                SetField(doc, "HostUserId", user->Id);
                SetField(doc, "HostUserName", user->DisplayName);
                AddPlayer(doc, *user);
            }
        return Ok(doc);
    }
    if (get && Match(rest, {"messages"}, args)) return Ok(table.Chat);
    // Nobody at a demo table is anybody's friend yet.
    if (get && Match(rest, {"friends"}, args)) return Ok(Json{{"Friends", Json::array()}});
    // The end of all GET calls; the calls below change the table or check a body and no longer
    // look at the method.
    if (get) Refuse(404, "no such call");

    if (Match(rest, {"party", "current", "state", "update"}, args)) {
        // The arguments are worked out first, so body and changes are fully checked before
        // ApplyChanges starts.
        ApplyChanges(table, ReadChanges(BodyObject(call)));
        return Ok();
    }
    if (Match(rest, {"party", "current", "elements", "create"}, args))
        return Ok(Json{{"Id", table.NextElementId++}});
    if (Match(rest, {"party", "current", "elements", "*", "remove"}, args)) {
        // Checked first, so a malformed id is refused even when the table has no elements.
        const int64_t elementId = PathId(args[0]);
        Json& elements = ArrayField(doc, "Elements");
        for (auto it = elements.begin(); it != elements.end(); ++it)
            if (Integer(Field(*it, "GameSetupElementId")) == elementId) {
                elements.erase(it);
                // The erase invalidates `it`, so the loop has to end here. An element that is not
                // there is no error, and repeating the call gives the same answer.
                break;
            }
        return Ok();
    }
    if (Match(rest, {"party", "current", "turn"}, args)) {
        // 0, also what a missing field gives, skips the seat check below; any other colour must
        // belong to a seat.
        const int64_t color = IntOr(BodyObject(call), "PlayerColor", 0, 0, MaxSeatColor);
        Json& seats = ArrayField(doc, "Seats");
        if (color != 0 && std::none_of(seats.begin(), seats.end(), [&](const Json& seat) {
                return Integer(Field(seat, "Color")) == color;
            }))
            Refuse(400, "no seat has the colour " + std::to_string(color));
        // Taken once, so the stored time and the one in the answer are equal.
        const std::string now = NowIso();
        Json* turn = Field(doc, "TurnbasedStateInfo");
        if (!turn || !turn->is_object()) {
            SetField(doc, "TurnbasedStateInfo", Json::object());
            // Looked up again because `turn` is null when the field was missing.
            turn = Field(doc, "TurnbasedStateInfo");
        }
        SetField(*turn, "CurrentPlayerColor", color);
        SetField(*turn, "CurrentPlayerModificationTime", now);
        SetField(*turn, "OnPauseTotalSeconds", 0);
        Json times = Json::object();
        for (const auto& seat : seats) {
            auto seatColor = Integer(Field(seat, "Color")).value_or(0);
            // The range check keeps the cast within the known colours. A seat without a time
            // counts as 0.
            if (seatColor >= 0 && seatColor <= MaxSeatColor)
                times[EnumName(static_cast<SeatColor>(seatColor))] = Integer(Field(seat, "TurnTimeTotal")).value_or(0);
        }
        return Ok(Json{{"ModificationTimeUtc", now}, {"PlayerTurnTime", times}});
    }
    if (Match(rest, {"party", "current", "turnstep"}, args)) {
        const int64_t step = IntOr(BodyObject(call), "StepIdx", 0, 0, INT32_MAX);
        const Json* info = Field(doc, "TurnbasedInfo");
        const Json* steps = info ? Field(*info, "Steps") : nullptr;
        // Checked only when the document lists steps: with three of them 0, 1 and 2 pass and 3 is
        // refused.
        if (steps && steps->is_array() && static_cast<size_t>(step) >= steps->size())
            Refuse(400, "the setup has no step " + std::to_string(step));
        Json* turn = Field(doc, "TurnbasedStateInfo");
        if (!turn || !turn->is_object()) {
            SetField(doc, "TurnbasedStateInfo", Json::object());
            turn = Field(doc, "TurnbasedStateInfo");
        }
        SetField(*turn, "CurrentStepIdx", step);
        return Ok(Json{{"ModificationTimeUtc", NowIso()}});
    }
    if (Match(rest, {"party", "current", "start"}, args)) {
        SetStatus(doc, 15);
        // The start answers with the whole document, while pause and finish send only the short
        // party reply.
        return Ok(doc);
    }
    if (Match(rest, {"party", "current", "pause"}, args)) {
        SetStatus(doc, 20);
        return Ok(PartyReply(doc));
    }
    if (Match(rest, {"party", "current", "finish"}, args)) {
        SetStatus(doc, 25);
        return Ok(PartyReply(doc));
    }
    if (Match(rest, {"party", "current", "finish", "confirm"}, args)) {
        Json body = BodyObject(call);
        const Json* scores = Field(body, "Scores");
        // Only the outer shape is checked: an array of objects, or nothing. This comes before the
        // first change, so a refused body leaves scores and status alone.
        if (scores && !scores->is_null() &&
            (!scores->is_array() || !std::all_of(scores->begin(), scores->end(), [](const Json& s) { return s.is_object(); })))
            Refuse(400, "'Scores' must be an array of scores");
        // Missing or null scores are stored as an empty array, which also clears those of an
        // earlier finish.
        SetField(doc, "Scores", scores && scores->is_array() ? *scores : Json::array());
        SetStatus(doc, 30);
        return Ok(PartyReply(doc));
    }
    if (Match(rest, {"party", "current", "reset"}, args)) {
        // A new party starts from the stored table: the saved states of the last one go.
        state.Tables.erase(tableId);
        // The erase has ended `table` and `doc`, so from here on only `fresh` may be used. Chat,
        // players and seats start again with it.
        Table& fresh = LoadTable(state, data, tableId);
        // Set whatever status the stored file carries.
        SetStatus(fresh.Doc, 10);
        return Ok(PartyReply(fresh.Doc));
    }
    if (Match(rest, {"party", "current", "tracktime"}, args)) {
        Json body = BodyObject(call);
        if (const Json* users = Field(body, "Users"); users && !users->is_array())
            Refuse(400, "'Users' must be an array");
        // The body is only checked for its shape; nothing of it is kept.
        return Ok();
    }
    if (Match(rest, {"abandon"}, args)) {
        SetStatus(doc, 40);
        return Ok();
    }
    if (Match(rest, {"gameserver", "suggest"}, args)) return Ok(Json::object());

    if (Match(rest, {"seat", "*", "join"}, args)) {
        const User& user = RequireUser(state, call);
        Json* seat = SeatAt(doc, PathId(args[0]));
        if (!seat) Refuse(404, "no seat " + args[0]);
        // No "PlayerId" means the seat is free. Joining the seat one already holds is allowed.
        auto holder = Integer(Field(*seat, "PlayerId"));
        if (holder && *holder != user.Id) Refuse(409, "seat " + args[0] + " is taken");
        // A player sits at one seat only.
        for (auto& other : ArrayField(doc, "Seats"))
            if (Integer(Field(other, "PlayerId")) == user.Id) RemoveField(other, "PlayerId");
        // Has to follow the loop, which also clears this seat when the player already held it.
        SetField(*seat, "PlayerId", user.Id);
        // `seat` is not used after this, as adding a missing "Players" list can move the
        // document's values.
        AddPlayer(doc, user);
        return Ok(SeatsReply(doc));
    }
    if (Match(rest, {"seat", "*", "leave"}, args)) {
        RequireUser(state, call);
        Json* seat = SeatAt(doc, PathId(args[0]));
        if (!seat) Refuse(404, "no seat " + args[0]);
        // Only the seat is freed; the player stays in "Players".
        RemoveField(*seat, "PlayerId");
        return Ok(SeatsReply(doc));
    }
    if (Match(rest, {"seat", "*", "color"}, args)) {
        const int64_t color = IntOr(BodyObject(call), "Color", 0, 1, MaxSeatColor);
        Json* seat = SeatAt(doc, PathId(args[0]));
        if (!seat) Refuse(404, "no seat " + args[0]);
        // The seat itself is skipped by its address, so sending a seat the colour it already has
        // succeeds.
        for (const auto& other : ArrayField(doc, "Seats"))
            if (&other != seat && Integer(Field(other, "Color")) == color)
                Refuse(409, "another seat has the colour " + std::to_string(color));
        SetField(*seat, "Color", color);
        return Ok(SeatsReply(doc));
    }
    if (Match(rest, {"seat", "add"}, args)) {
        Json& seats = ArrayField(doc, "Seats");
        // The new seat goes one past the highest position: 1, 2 and 5 give 6, and a table without
        // seats starts at 1.
        int64_t position = 0;
        // One flag for each colour from 0 to 8. Seats without a colour mark 0, which the search
        // below never looks at because it starts at 1.
        std::vector<bool> used(MaxSeatColor + 1, false);
        for (const auto& seat : seats) {
            position = std::max(position, Integer(Field(seat, "Position")).value_or(0));
            auto color = Integer(Field(seat, "Color")).value_or(0);
            if (color >= 0 && color <= MaxSeatColor) used[color] = true;
        }
        // The lowest free colour: with 1 and 3 taken it is 2. The bound is tested before the flag,
        // so the search stops at 9 without reading past the end.
        int64_t color = 1;
        while (color <= MaxSeatColor && used[color]) ++color;
        if (color > MaxSeatColor) Refuse(409, "every seat colour is taken");
        seats.push_back({{"Position", position + 1}, {"Color", color}, {"Elements", Json::array()}});
        return Ok(SeatsReply(doc));
    }
    if (Match(rest, {"seat", "*", "remove"}, args)) {
        const int64_t position = PathId(args[0]);
        Json& seats = ArrayField(doc, "Seats");
        auto it = std::find_if(seats.begin(), seats.end(),
                               [&](const Json& seat) { return Integer(Field(seat, "Position")) == position; });
        if (it == seats.end()) Refuse(404, "no seat " + args[0]);
        // The other seats keep their positions, so a client's seat numbers stay right.
        seats.erase(it);
        return Ok(SeatsReply(doc));
    }
    if (Match(rest, {"delegatehost", "*"}, args)) {
        const int64_t userId = PathId(args[0]);
        const Json* host = nullptr;
        for (const auto& player : ArrayField(doc, "Players"))
            if (Integer(Field(player, "UserId")) == userId) host = &player;
        // The host must already be in "Players", where the manifest and join calls put a user.
        if (!host) Refuse(404, "no player " + args[0] + " at the table");
        SetField(doc, "HostUserId", userId);
        SetField(doc, "HostUserName", TextOr(*host, "DisplayName"));
        return Ok(Json{{"HostUserId", userId}});
    }
    if (Match(rest, {"players", "current", "cameras", "save"}, args)) {
        // Called for its check alone: the settings must be a text if given, and are not kept.
        TextOr(BodyObject(call), "Settings");
        return Ok();
    }
    if (Match(rest, {"messages"}, args)) {
        const User& user = RequireUser(state, call);
        Json body = BodyObject(call);
        const int64_t color = IntOr(body, "Color", 0, 0, MaxSeatColor);
        const std::string text = ChatTextOr(body, "Text");
        // Missing, null and empty all end here, as ChatTextOr gives the same result for each.
        if (text.empty()) Refuse(400, "'Text' is empty");
        AddChat(table, user.DisplayName, user.Id, text, color, 0);
        return Ok();
    }
    if (Match(rest, {"notifications", "*"}, args) &&
        (args[0] == "userenteredgame" || args[0] == "userleftgame")) {
        // The text serves as both the name and the message of the chat line. Any other kind of
        // notification falls through to the 404 at the end.
        const std::string name = ChatTextOr(BodyObject(call), "User");
        const User* user = SessionUser(state, call);
        // No session is needed here; without one the line carries user id 0. Entry type 10 sets it
        // apart from the lines players write, which have 0.
        AddChat(table, name, user ? user->Id : 0, name, 0, 10);
        return Ok();
    }
    if (Match(rest, {"textstatus"}, args)) {
        Json body = BodyObject(call);
        const int64_t position = IntOr(body, "SeatPosition", 0, 0, INT32_MAX);
        const int64_t type = IntOr(body, "StatusType", 0, 0, 30);
        // Together with the range this leaves 0, 10, 20 and 30.
        if (type % 10 != 0) Refuse(400, "unknown status type " + std::to_string(type));
        const int64_t index = IntOr(body, "StatusIdx", 0, -1, INT32_MAX);
        const std::string text = TextOr(body, "StatusText");
        Json* seat = SeatAt(doc, position);
        if (!seat) Refuse(404, "no seat " + std::to_string(position));
        SetField(*seat, "CurrentTextStatus", Json{{"Type", type}, {"Idx", index}, {"Text", text}});
        // Looked up after the status is set, because adding that key to the seat can move its
        // other values.
        Json& history = ArrayField(*seat, "HistoryTextStatuses");
        // Only a text of type 30 with index -1 is remembered, and each one once: sending the same
        // text twice leaves one entry.
        if (type == 30 && index == -1 && !text.empty() && std::find(history.begin(), history.end(), text) == history.end())
            history.push_back(text);
        return Ok(Json{{"HistoryTextStatuses", history}});
    }
    Refuse(404, "no such call");
}

Reply SessionCall(ApiState& state, const Call& call, const std::vector<std::string>& path) {
    std::vector<std::string> args;
    if (call.Method == "GET" && Match(path, {"security", "currentuser"}, args)) {
        const User* user = SessionUser(state, call);
        // Not being signed in is a normal answer to this question, so it is no 401.
        if (!user) return Ok(Json{{"IsAuthenticated", false}});
        return Ok(Json{{"IsAuthenticated", true}, {"UserId", user->Id}, {"DisplayName", user->DisplayName}});
    }
    if (call.Method == "GET" && Match(path, {"users", "*"}, args)) {
        const int64_t id = PathId(args[0]);
        // A walk over all guests, since the map is ordered by login and not by id.
        for (const auto& [login, user] : state.Guests)
            if (user.Id == id) return Ok(Json{{"User", {{"Id", user.Id}, {"DisplayName", user.DisplayName}}}});
        Refuse(404, "no user " + args[0]);
    }
    // Everything below is POST only.
    if (call.Method != "POST") Refuse(404, "no such call");
    if (Match(path, {"users", "registerdemo"}, args)) {
        // The name goes into every chat line the guest writes.
        std::string name = ChatTextOr(BodyObject(call), "DisplayName");
        // A missing name and an empty one both become "Guest". Names may repeat; the id tells
        // guests apart.
        if (name.empty()) name = "Guest";
        User user;
        user.Id = state.NextUserId++;
        user.DisplayName = name;
        // Unique because the id is: the first guest gets "guest-1001".
        user.Login = "guest-" + std::to_string(user.Id);
        state.Guests[user.Login] = user;
        return Ok(Json{{"Login", user.Login}});
    }
    if (Match(path, {"auth"}, args)) {
        // Guests have no password: the login that the registration gave out is the credential.
        const std::string login = TextOr(BodyObject(call), "UserName");
        if (!state.Guests.count(login)) Refuse(401, "unknown login");
        std::string token = NewToken(state);
        // Signing in again adds a token and leaves the earlier ones of the same login working.
        state.Sessions[token] = login;
        return Ok(Json{{"Token", token}});
    }
    if (Match(path, {"security", "session", "attach", "*"}, args)) return Ok();
    if (Match(path, {"users", "current", "session", "*"}, args) && (args[0] == "ping" || args[0] == "close")) {
        Json body = BodyObject(call);
        // Called for the range checks alone; the numbers are not used. A missing field counts as 0
        // and passes.
        IntOr(body, "Mode", 0, 0, 5);
        IntOr(body, "ContentId", 0, 0, INT64_MAX);
        // Erasing a token that is not there does nothing, so closing twice succeeds both times.
        if (args[0] == "close") state.Sessions.erase(call.SessionToken);
        return Ok();
    }
    if (Match(path, {"users"}, args)) {
        BodyObject(call);
        return Ok(Json::array());
    }
    if (Match(path, {"support", "bugs", "submit"}, args)) {
        BodyObject(call);
        return Ok();
    }
    if (Match(path, {"friends", "*", "*"}, args) && (args[0] == "add" || args[0] == "remove")) {
        // Checks that the last segment is a number; no friendship is stored.
        PathId(args[1]);
        return Ok();
    }
    Refuse(404, "no such call");
}

}  // namespace

Reply Reply::Error(int status, const std::string& reason) {
    // Reasons can quote a piece of the request. Dump replaces invalid UTF-8 in them, so making the
    // error answer does not throw over it.
    return Reply{status, Dump(Json{{"Message", reason}})};
}

WebApi::WebApi(DataFolder data) : _data(std::move(data)), _state(std::make_unique<ApiState>()) {}
// Defined here because the unique_ptr needs the complete ApiState to delete it, and that type is
// known only in this file.
WebApi::~WebApi() = default;

bool WebApi::SplitPath(const std::string& path, std::vector<std::string>& segments) {
    segments.clear();
    size_t start = 0;
    // `<=` is deliberate: `start` moves one past each slash, and for the last segment one past the
    // end, which stops the loop. For "/a" it takes the values 0, 1 and 3.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string segment = path.substr(start, end - start);
        // Doubled, leading and trailing slashes leave no segment: "/api//tables/" gives "api" and
        // "tables".
        if (!segment.empty()) {
            // On false `segments` holds only those before the refused one and is not to be used.
            if (!DataFolder::SafeSegment(segment)) return false;
            segments.push_back(std::move(segment));
        }
        start = end + 1;
    }
    return true;
}

Reply WebApi::Handle(const Call& call) {
    try {
        const auto& path = call.Segments;
        // The first segment picks the branch and is cut off, so the patterns further down begin
        // after it.
        if (!path.empty() && path[0] == "api") return Api(call, {path.begin() + 1, path.end()});
        if (!path.empty() && path[0] == "content" && call.Method == "GET") return Content({path.begin() + 1, path.end()});
        return Reply::Error(404, "no such call");
    } catch (const Refusal& refusal) {
        return Reply::Error(refusal.Status, refusal.Reason);
    } catch (const std::exception& e) {
        // What is left, such as an error thrown by a library, becomes a 500 instead of leaving
        // this method.
        return Reply::Error(500, std::string("the request failed: ") + e.what());
    }
}

Reply WebApi::Api(const Call& call, const std::vector<std::string>& path) {
    std::vector<std::string> args;
    const bool get = call.Method == "GET";
    // These first calls read only the data folder and none of the kept state, so they run before
    // the lock is taken.
    if (get && Match(path, {"setups", "*", "manifest"}, args))
        return File("setups/" + std::to_string(PathId(args[0])) + ".json", "application/json; charset=utf-8");
    if (get && Match(path, {"elements", "*", "manifest"}, args))
        return File("elements/" + std::to_string(PathId(args[0])) + ".json", "application/json; charset=utf-8");
    if (get && Match(path, {"client", "config"}, args)) {
        // The client's addresses as the service hands them out; without the file the client
        // keeps the ones it was started with.
        auto config = ReadDataJson(_data, "client-config.json");
        if (!config) return Ok(Json::object());
        // One value that is not text refuses the whole config; the client never gets a part of it.
        for (const auto& [key, value] : config->items())
            if (!value.is_string()) Refuse(500, "the data file client-config.json holds a value that is not text: " + key);
        return Ok(*config);
    }

    // Held to the end of the call, file reads of LoadTable included. The code below keeps
    // references into tables and users, which another thread could otherwise change or erase.
    std::lock_guard<std::mutex> guard(_lock);
    // "tables" without an id falls through to SessionCall and ends there as an unknown call.
    if (path.size() >= 2 && path[0] == "tables")
        return TableCall(*_state, _data, call, PathId(path[1]), {path.begin() + 2, path.end()});
    if (!get && Match(path, {"setups", "*", "elements", "create"}, args)) {
        const int64_t id = PathId(args[0]);
        auto next = _state->NextSetupElementId.find(id);
        if (next == _state->NextSetupElementId.end()) {
            auto setup = ReadDataJson(_data, "setups/" + std::to_string(id) + ".json");
            if (!setup) Refuse(404, "no setup " + args[0]);
            // Entered only once the setup is known to exist, so a refused id leaves no counter
            // behind.
            next = _state->NextSetupElementId.emplace(id, NextId(*setup)).first;
        }
        // Raises the counter kept in the map: with 7 as the highest id in the file, the calls give
        // 8, then 9.
        return Ok(Json{{"Id", next->second++}});
    }
    return SessionCall(*_state, call, path);
}

Reply WebApi::Content(const std::vector<std::string>& path) {
    std::vector<std::string> args;
    // The setup manifests of one-device play: one file serves every platform.
    if (Match(path, {"api", "games", "*", "setups", "*", "manifest"}, args)) {
        // args[0] is the platform and args[1] the setup. The platform is only checked; it does not
        // change which file is sent.
        if (!KnownPlatform(args[0])) Refuse(404, "unknown platform " + args[0]);
        return File("setups/" + std::to_string(PathId(args[1])) + ".json", "application/json; charset=utf-8");
    }
    if (path.empty()) Refuse(404, "no such file");
    std::string relative = "content";
    for (const auto& segment : path) relative += "/" + segment;
    const std::string& name = path.back();
    const auto dot = name.rfind('.');
    // From the last dot on, dot included: "a.b.png" gives ".png". The comparison minds case, so
    // ".PNG" is sent as application/octet-stream, like a name without a dot.
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    std::string type = "application/octet-stream";
    if (extension == ".json") type = "application/json; charset=utf-8";
    else if (extension == ".png") type = "image/png";
    else if (extension == ".jpg" || extension == ".jpeg") type = "image/jpeg";
    else if (extension == ".txt") type = "text/plain; charset=utf-8";
    return File(relative, type);
}

Reply WebApi::File(const std::string& relative, const std::string& contentType) {
    // Resolve comes first because Read alone gives nothing for every failure, and a refused path
    // is to be answered with 403 rather than 404.
    auto lookup = _data.Resolve(relative);
    if (lookup.Result == DataFolder::Outcome::Refused) return Reply::Error(403, "the path leaves the data folder");
    auto text = lookup.Result == DataFolder::Outcome::Found ? _data.Read(relative) : std::nullopt;
    // Covers both a file that was not found and one that was found but could not be read.
    if (!text) return Reply::Error(404, "no such file");
    Reply reply{200, std::move(*text), contentType};
    return reply;
}

}  // namespace cv::webd
