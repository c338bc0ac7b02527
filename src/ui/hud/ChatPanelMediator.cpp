/*
 * Carries the messenger's lines into the chat view and the submitted texts back to the messenger.
 * Reload empties the view before it asks for the log, so lines loaded again do not follow their
 * earlier copies.
 */
#include "ui/hud/ChatPanelMediator.h"

#include "app/IConfig.h"
#include "app/signals/SignalOf.h"
#include "core/text/IChatMessanger.h"
#include "platform/compose/Injector.h"

namespace cv {

ChatPanelMediator::ChatPanelMediator(Injector& injector)
    : BasePanelMediatorOf(injector),
      ChatMessanger(injector.TryGet<IChatMessanger>()),
      Config(injector.TryGet<IConfig>()),
      LoadChatLog(SignalOf<LoadChatLogSignal>(injector)) {}

void ChatPanelMediator::OnRegister() {
    BasePanelMediator::OnRegister();
    auto& view = GetView();
    if (Config) view.SetCharacterLimit(Config->ChatMessageCharLimit());
    _load = LoadChatLog->AddListener([this] { Reload(); });
    // Without a messenger only the load listener is added; OnRemove makes the same distinction.
    if (!ChatMessanger) return;
    _lines = ChatMessanger->OnMessageProcessed().AddListener(
        [this](const std::string& line, const DateTime&) { GetView().AddLine(line); });
    _send = view.SendSignal.AddListener([this](const std::string& text) { ChatMessanger->SendMessage(text); });
    // Comes after the line listener is added, so lines that the log brings during this very call
    // are shown too.
    Reload();
}

void ChatPanelMediator::OnRemove() {
    LoadChatLog->RemoveListener(_load);
    if (ChatMessanger) {
        ChatMessanger->OnMessageProcessed().RemoveListener(_lines);
        GetView().SendSignal.RemoveListener(_send);
    }
    BasePanelMediator::OnRemove();
}

void ChatPanelMediator::Reload() {
    GetView().ClearLines();
    if (ChatMessanger) ChatMessanger->LoadLog();
}

}  // namespace cv
