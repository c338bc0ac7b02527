#pragma once
// The web API's two session answers, as the model's hooks queue them, passed on to their
// commands: a lost session (401) and the account's limit of simultaneous sessions (550).
// Subscribed in every mode.
#include <memory>

#include "model/events/EventProcessor.h"

namespace cv {

class ClientSessionLimitsAchievedSignal;
class ClientSessionLostSignal;
class Injector;
class Model;

class SessionLostEventProcessor : public TypedEventProcessor<Model*> {
public:
    explicit SessionLostEventProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<Model*>>& e) override;

private:
    std::shared_ptr<ClientSessionLostSignal> _onAuthLostSignal;
};

class SessionLimitsEventProcessor : public TypedEventProcessor<Model*> {
public:
    explicit SessionLimitsEventProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<Model*>>& e) override;

private:
    std::shared_ptr<ClientSessionLimitsAchievedSignal> _onSessionLimitsAchievedSignal;
};

}  // namespace cv
