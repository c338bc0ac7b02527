/*
 * Routes two chat events by name to the messenger and tells through the return value whether the
 * event was handled. The messenger and the audio manager are looked up once, at construction, and
 * either may be absent: without the messenger no event is handled, without the audio manager only
 * the bell is lost.
 */
#include "app/events/ChatEventProcessor.h"

#include <string>

#include "base/Log.h"
#include "core/audio/IAudioManager.h"
#include "core/text/IChatMessanger.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"

namespace cv {

ChatEventProcessor::ChatEventProcessor(Injector& injector)
    : _chatMessanger(injector.TryGet<IChatMessanger>()),
      _audioManager(injector.TryGet<IAudioManager>()),
      _domainModel(injector.Get<Model>().get()) {}

bool ChatEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<std::vector<Model::ChatMessage>>>& e) {
    if (!e) return false;
    Log::Debug("Chat event {0}.", std::string(e->Name()));
    if (!_chatMessanger) {
        Log::Error("Failed to process event. ChatMessanger is null.");
        return false;
    }
    using Events = Model::Events;
    const auto& messages = e->Args();
    if (e->Name() == Events::ChatMessageRecieved) {
        _chatMessanger->ProcessMessages(messages);
        // Only the batch's first message decides: one bell for a batch that opens with another
        // player's message, none for one that opens with ours.
        const auto& me = _domainModel->CurrentPlayer();
        // Our own messages are told by display name, not by id. The empty check must stand before
        // front(), and with no current player there is nobody to compare with, so the batch stays
        // silent.
        if (!messages.empty() && me && me->DisplayName() != messages.front().PlayerName && _audioManager)
            _audioManager->PlaySystemSound(SystemSounds::new_message);
        return true;
    }
    if (e->Name() == Events::ChatLogLoaded) {
        _chatMessanger->ProcessLog(messages);
        return true;
    }
    return false;
}

}  // namespace cv
