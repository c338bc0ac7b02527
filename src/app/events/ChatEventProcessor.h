#pragma once
// Hands received chat messages and the loaded chat log to the chat messenger, and rings when
// a batch of received messages begins with another player's message.
#include <memory>
#include <vector>

#include "model/events/EventProcessor.h"
#include "model/players/ChatMessage.h"

namespace cv {

class IAudioManager;
class IChatMessanger;
class Injector;

class ChatEventProcessor : public TypedEventProcessor<std::vector<Model::ChatMessage>> {
public:
    explicit ChatEventProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::vector<Model::ChatMessage>>>& e) override;

private:
    std::shared_ptr<IChatMessanger> _chatMessanger;
    std::shared_ptr<IAudioManager> _audioManager;
    Model* _domainModel;
};

}  // namespace cv
