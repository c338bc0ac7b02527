/*
 * Merges the loaded chat log with live messages through a gate, _logLoaded. LoadLog closes it and
 * asks the model for the log; while it is closed, ProcessMessages holds entries. ProcessLog opens
 * it, shows the log, drops held duplicates and shows the rest. With A and B held and a log of X
 * and A, the lines are X, A, B.
 */
#include "core/text/ChatMessangerBase.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"
#include "model/players/Player.h"

namespace cv {

void ChatMessangerBase::LoadLog() {
    if (!DomainModel) {
        Log::Error("IChatMessanger.LoadLog: Domain model not initialized");
        return;
    }
    Log::Debug("ChatMessanger loading log...");
    // Cleared before the request, so that an answer arriving during the call is not overwritten
    // afterwards.
    _logLoaded = false;
    DomainModel->LoadChatLog();
}

void ChatMessangerBase::SendMessage(const std::string& text) {
    if (!DomainModel || !DomainModel->CurrentPlayer()) {
        Log::Error("IChatMessanger.SendMessage: Domain model or player not initialized. Abort sending message");
        return;
    }
    if (!DomainModel->CurrentPlayer()->SendChatMessage(text))
        Log::Error(Format("Failed to send chat message '{0}'", text));
}

void ChatMessangerBase::ProcessLog(const std::vector<Model::ChatMessage>& messages) {
    Log::Debug("ChatMessanger: log loaded!");
    // Must be set before ProcessMessages, which would otherwise hold the log's own entries.
    _logLoaded = true;
    ProcessMessages(messages);
    FilterSuspendedMessages(messages);
    ReleaseSuspendedMessages();
}

void ChatMessangerBase::ProcessMessages(const std::vector<Model::ChatMessage>& messages) {
    if (!_logLoaded) {
        SuspendMessages(messages);
        return;
    }
    ShowMessages(messages);
}

void ChatMessangerBase::ShowMessages(const std::vector<Model::ChatMessage>& messages) {
    for (const auto& m : messages) ProcessMessage(m.PlayerName, m.PlayerColor, m.Text, m.LocalTime, m.EntryType);
}

void ChatMessangerBase::SuspendMessages(const std::vector<Model::ChatMessage>& messages) {
    for (const auto& m : messages)
        Log::Debug(Format("SuspendMessage from Player Id: '{0}', message '{1}'.", m.PlayerName, m.Text));
    _suspended.insert(_suspended.end(), messages.begin(), messages.end());
}

void ChatMessangerBase::FilterSuspendedMessages(const std::vector<Model::ChatMessage>& log) {
    if (log.empty()) return;
    // Entries are compared whole, and every held copy equal to a log entry goes.
    std::erase_if(_suspended, [&](const Model::ChatMessage& held) {
        return std::find(log.begin(), log.end(), held) != log.end();
    });
}

void ChatMessangerBase::ReleaseSuspendedMessages() {
    Log::Debug("Release suspended chat messages");
    // The list is emptied before showing, so entries held from here on start a new list.
    auto held = std::move(_suspended);
    _suspended.clear();
    ProcessMessages(held);
}

}  // namespace cv
