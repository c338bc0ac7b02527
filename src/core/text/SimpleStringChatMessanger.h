#pragma once
// The client's chat messenger: every entry becomes one line of the overlay's inline
// mark-up ("[RRGGBB]..[-]" colour, "[i]" italic, "[u]" underline).
//
// Names and texts that players supply are escaped before a line is composed (every "[" is
// doubled, which the chat view shows as one bracket), so no player can restyle lines or
// pass a line off as a system notice.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/text/ChatMessangerBase.h"
#include "core/text/IChatMessageFormatter.h"
#include "core/text/ILocalizer.h"

namespace cv {

enum class FormatTag : int32_t { Italic = 0, Underline = 1 };

class SimpleStringChatMessanger : public ChatMessangerBase {
public:
    // The localization key of each system notice that becomes a chat line.
    static const std::map<Model::SystemNotificationCode, std::string> NotificationMessages;

    std::shared_ptr<IChatMessageFormatter> Formatter;
    std::shared_ptr<ILocalizer> Localizer;

    void ProcessMessage(const std::string& playerName, SeatColor color, const std::string& message, DateTime date,
                        ChatEntryType type) override;
    void ProcessSystemNotification(Model::SystemNotificationCode code,
                                   const std::vector<std::any>& parameters) override;

    virtual std::string AddTag(const std::string& source, FormatTag tag) const;

    static std::string EscapeMarkup(const std::string& text);

protected:
    // Escapes the players' names and texts and sets notices in italics.
    void ShowMessages(const std::vector<Model::ChatMessage>& messages) override;

private:
    // The notice's body; none when the notice names nobody it needs.
    std::optional<std::string> NotificationBody(Model::SystemNotificationCode code, const std::string& text,
                                 const std::string& stamp, const std::vector<std::any>& parameters) const;
};

}  // namespace cv
