#pragma once
// The chat panel's mediator: from registration to removal the messenger's finished lines go
// to the panel. The panel starts empty and asks for the table's chat log at once, and again
// (empty again) on each request to load it; the input takes at most the client
// configuration's chat limit, and what the player submits goes to the messenger.
#include <memory>

#include "app/signals/ApplicationSignals.h"
#include "ui/framework/BasePanelMediator.h"
#include "ui/hud/ChatPanelView.h"

namespace cv {

class IChatMessanger;
class IConfig;

class ChatPanelMediator final : public BasePanelMediatorOf<ChatPanelView> {
public:
    explicit ChatPanelMediator(Injector& injector);

    // May be none: the panel then stays empty.
    std::shared_ptr<IChatMessanger> ChatMessanger;
    std::shared_ptr<IConfig> Config;
    std::shared_ptr<LoadChatLogSignal> LoadChatLog;

    void OnRegister() override;
    void OnRemove() override;

private:
    void Reload();

    ListenerId _lines = 0, _send = 0, _load = 0;
};

}  // namespace cv
