#pragma once
// The start command of a client mode: it starts the event pump and the model pump,
// subscribes the event processors of its level, asks the model for the mode's content and
// stays retained until the model has loaded; then it writes ">>> Model initialized." and
// dispatches ModelInitCompleteSignal, once. A later reload does not dispatch it again.
//
// The levels: StartClientPreviewCommand subscribes the base level (every mode);
// StartClientSetupGameCommand adds the setup-and-game level; StartSetupModeCommand and
// StartGameModeCommand add their own. StartPreviewModeCommand starts the preview mode.
#include <memory>
#include <vector>

#include "platform/compose/Command.h"
#include "platform/compose/Signal.h"

namespace cv {

class Config;
class EventManager;
class EventManagerUpdateProvider;
class IConfig;
class Injector;
class Model;
class ModelInitCompleteSignal;
class ModelInitializedSignal;
class ModelUpdateProvider;
struct SubscriptionRow;

class StartClientPreviewCommand : public Command {
public:
    explicit StartClientPreviewCommand(Injector& injector);
    void Execute() {}

protected:
    virtual void SubscribeModelEvents();
    void InitiateStart();
    void Subscribe(const std::vector<SubscriptionRow>& rows);
    // Installs the game-connection factory when none is installed (preview and setup).
    static void EnsureConnectionFactory();

    Injector& _injector;
    std::shared_ptr<ModelInitCompleteSignal> ModelInitComplete;
    EventManager* ModelEvents;
    Config* ModelConfig;
    std::shared_ptr<EventManagerUpdateProvider> EventUpdater;
    std::shared_ptr<ModelUpdateProvider> ModelUpdater;
    std::shared_ptr<ModelInitializedSignal> OnModelInitialized;
    cv::Model* DomainModel;
    std::shared_ptr<IConfig> AppConfig;

private:
    ListenerId _initializedListener = 0;
};

class StartPreviewModeCommand : public StartClientPreviewCommand {
public:
    using StartClientPreviewCommand::StartClientPreviewCommand;
    void Execute();
};

class StartClientSetupGameCommand : public StartClientPreviewCommand {
public:
    using StartClientPreviewCommand::StartClientPreviewCommand;

protected:
    void SubscribeModelEvents() override;
};

class StartSetupModeCommand : public StartClientSetupGameCommand {
public:
    using StartClientSetupGameCommand::StartClientSetupGameCommand;
    void Execute();

protected:
    void SubscribeModelEvents() override;
};

class StartGameModeCommand : public StartClientSetupGameCommand {
public:
    using StartClientSetupGameCommand::StartClientSetupGameCommand;
    void Execute();

protected:
    void SubscribeModelEvents() override;
};

}  // namespace cv
