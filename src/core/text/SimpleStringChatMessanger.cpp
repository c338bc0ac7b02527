/*
 * Composes chat lines and dispatches each with its time. Entries from the base class pass through
 * ShowMessages, which escapes them, and then ProcessMessage, which adds colour and tags. System
 * notices take another path: their code selects a localization key, and NotificationBody fills the
 * localized text from the parameters. Both paths need Formatter; without it they log an error and
 * dispatch nothing.
 */
#include "core/text/SimpleStringChatMessanger.h"

#include <cctype>
#include <optional>

#include "base/Format.h"
#include "base/Log.h"
#include "base/ParameterAs.h"
#include "engine/overlay/Label.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {

using Code = Model::SystemNotificationCode;

// A code without an entry here is ignored by ProcessSystemNotification, so a new notice needs both
// a key here and a case in NotificationBody.
const std::map<Code, std::string> SimpleStringChatMessanger::NotificationMessages = {
    {Code::PlayerEnteredGame, "chat_notification_player_entered"},
    {Code::PlayerLeftGame, "chat_notification_player_leaved"},
    {Code::PlayerLeftSeat, "notification_player_left_seat"},
    {Code::PlayerTookSeat, "notification_player_took_seat"},
    {Code::PlayerKicked, "notification_player_kicked"},
    {Code::HostTransfered, "notification_host_transfered"},
    {Code::PlayerChangedColor, "notification_player_color_changed"},
    {Code::GameStarted, "notification_game_started"},
    {Code::GamePaused, "notification_game_paused"},
    {Code::GameResumed, "notification_game_resumed"},
    {Code::GameRestarted, "notification_game_restarted"},
    {Code::GameChanged, "notification_game_changed"},
    {Code::PhotonClientProxyRequested, "notification_proxy_requested"},
};

namespace {

const char* const ItalicOpen = "[i]";
const char* const ItalicClose = "[/i]";

std::string Lower(std::string text) {
    // The cast matters: tolower is undefined for negative values, which a plain char may hold.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "H:mm: " of a local time: hours without a leading zero, 24-hour clock.
std::string Stamp(const DateTime& local) {
    constexpr int64_t TicksPerMinute = 600'000'000;
    // Whole minutes, seconds dropped. At 545 minutes past midnight the hour is 545 / 60 = 9 and
    // the minute 545 % 60 = 5, giving "9:05: ".
    int64_t minutes = local.Ticks / TicksPerMinute;
    return Format("{0}:{1:00}: ", (minutes / 60) % 24, minutes % 60);
}

}  // namespace

std::string SimpleStringChatMessanger::EscapeMarkup(const std::string& text) { return Label::Escape(text); }

std::string SimpleStringChatMessanger::AddTag(const std::string& source, FormatTag tag) const {
    switch (tag) {
        case FormatTag::Italic: return ItalicOpen + source + ItalicClose;
        case FormatTag::Underline: return "[u]" + source + "[/u]";
    }
    return source;
}

void SimpleStringChatMessanger::ShowMessages(const std::vector<Model::ChatMessage>& messages) {
    for (const auto& m : messages) {
        // Escaping comes before tagging, since it would otherwise double the brackets of the tags
        // as well.
        std::string text = EscapeMarkup(m.Text);
        if (m.EntryType == ChatEntryType::Notification) text = AddTag(text, FormatTag::Italic);
        ProcessMessage(EscapeMarkup(m.PlayerName), m.PlayerColor, text, m.LocalTime, m.EntryType);
    }
}

// Expects the name and message already escaped, as ShowMessages passes them, and adds them to the
// line unchanged; a direct caller must escape them first.
void SimpleStringChatMessanger::ProcessMessage(const std::string& playerName, SeatColor color,
                                               const std::string& message, DateTime date, ChatEntryType type) {
    Log::Debug(Format("Player Id: '{0}', player color: '{1}', message '{2}', date '{3}'.", playerName, color,
                      message, date));
    if (!Formatter) {
        Log::Error("Formatter not found. Abort processing player message");
        return;
    }
    std::string line;
    if (type == ChatEntryType::Notification) {
        // A notice shows its message alone, in the colour of the unknown seat; the player's name
        // and colour are not used.
        line = Formatter->Format(SeatColor::Unknown, AddTag(message, FormatTag::Italic));
    } else {
        std::string name = playerName;
        auto current = DomainModel ? DomainModel->CurrentPlayer() : nullptr;
        // The name arrives escaped, so the current player's name is escaped too before comparing:
        // "a[b" arrives as "a[[b" and would not match its raw form. The player's own name is
        // underlined.
        if (current && playerName == EscapeMarkup(current->DisplayName())) name = AddTag(playerName, FormatTag::Underline);
        // The italics cover the coloured name and its colon, not the message. With colour FF8000,
        // Ann's "hi" becomes "[i][FF8000]Ann:[-][/i] hi".
        line = AddTag(Formatter->Format(color, name + ":"), FormatTag::Italic) + " " + message;
    }
    _onMessageProcessed.Dispatch(line, date);
}

void SimpleStringChatMessanger::ProcessSystemNotification(Code code, const std::vector<std::any>& parameters) {
    if (!Formatter) {
        Log::Error("Formatter not found. Abort processing player message");
        return;
    }
    auto key = NotificationMessages.find(code);
    if (key == NotificationMessages.end()) return;
    // Without a localizer the key itself serves as the text.
    std::string text = Localizer ? Localizer->GetValue(key->second) : key->second;
    // Read once, so the stamp in the line and the dispatched time agree.
    DateTime now = DateTime::UtcNow().ToLocalTime();
    auto body = NotificationBody(code, text, Stamp(now), parameters);
    // Only a missing body drops the notice; an empty one is still formatted and dispatched.
    if (!body) return;
    _onMessageProcessed.Dispatch(Formatter->Format(SeatColor::Unknown, *body), now);
}

// Parameters are read by position and type, and which ones are required depends on the code. The
// stamp is put in front of the format, not the result; it holds only digits, colons and a space,
// so it adds no placeholder.
std::optional<std::string> SimpleStringChatMessanger::NotificationBody(Code code, const std::string& text,
                                                                      const std::string& stamp,
                                                                      const std::vector<std::any>& parameters) const {
    auto player = [&](size_t i) { return ParameterAs<Player>(parameters, i); };
    auto name = [&](const std::shared_ptr<Player>& p) { return EscapeMarkup(p->DisplayName()); };
    auto italic = [&](const std::string& t) { return AddTag(t, FormatTag::Italic); };
    switch (code) {
        case Code::PlayerEnteredGame:
        case Code::PlayerLeftGame:
        case Code::GameStarted:
        case Code::GamePaused:
        case Code::GameResumed:
        case Code::GameRestarted:
            // No line without the player: nobody to name.
            if (auto p = player(0)) return italic(FormatArgs(stamp + text, {name(p)}));
            return std::nullopt;
        case Code::PlayerLeftSeat:
        case Code::PlayerTookSeat: {
            auto p = player(0);
            auto seat = ParameterAs<Seat>(parameters, 1);
            // Both the player and the seat are required, as the text names the two.
            if (!p || !seat) return std::nullopt;
            return italic(FormatArgs(stamp + text, {name(p), Lower(std::string(EnumName(seat->Color())))}));
        }
        case Code::PlayerKicked:
            if (auto p = player(0)) return italic(FormatArgs(stamp + text, {name(p)}));
            return std::string();
        case Code::HostTransfered: {
            auto from = player(0), to = player(1);
            if (!from || !to) return std::string();
            // The parameters hold the old host first, but the text takes the new host as {0} and
            // the old one as {1}.
            return italic(FormatArgs(text, {name(to), name(from)}));
        }
        case Code::PlayerChangedColor: {
            auto p = player(0);
            if (!p) return std::string();
            // The parameters hold the old colour before the new one, while the text takes the new
            // colour as {1} and the old as {2}. A missing colour becomes an empty argument, which
            // keeps the other in its place.
            auto oldColor = ValueParameterAs<SeatColor>(parameters, 1), newColor = ValueParameterAs<SeatColor>(parameters, 2);
            return italic(FormatArgs(stamp + text, {name(p), newColor ? FormatArg(*newColor) : FormatArg(),
                                                    oldColor ? FormatArg(*oldColor) : FormatArg()}));
        }
        case Code::GameChanged: return italic(FormatArgs(stamp + text, {}));
        default: return std::string();
    }
}

}  // namespace cv
