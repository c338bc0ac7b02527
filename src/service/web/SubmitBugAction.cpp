/*
 * Sends a bug report through a web client and tells the player once it has been sent. Execute
 * checks the model, makes the request, attaches both outcome handlers and only then starts it, so
 * no outcome can arrive before somebody listens.
 */
#include "service/web/SubmitBugAction.h"

#include "model/events/EventManager.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "service/web/ApiExtension.h"

namespace cv {

SubmitBugAction::SubmitBugAction(Model* model, std::string message, std::string detail, std::vector<uint8_t> screenshot)
    : _model(model), _message(std::move(message)), _detail(std::move(detail)), _screenshot(std::move(screenshot)) {}

void SubmitBugAction::Execute() {
    // The content id is dereferenced below, so an empty one has to stop here.
    if (!_model || !_model->CurrentPlayer() || !_model->ContentId()) return;
    Log::Debug("Sending bug report, message: {0}", _message);
    auto client = ApiExtension::SubmitBug(_model->CurrentPlayer()->Id(), _model->Mode(), *_model->ContentId(), _message,
                                          _screenshot, _detail);
    // Neither this function nor the handlers below capture the action, so they do not need it to
    // outlive Execute.
    auto notify = [] {
        EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(
            Model::SystemNotificationCode::BugreportSent, std::vector<std::any>{}));
    };
    client->AddOnComplete([notify](IWebClient&) {
        Log::Debug("Bug report sent successfuly.");
        notify();
    });
    // A failed send queues no notice: the panel's note would tell the player it arrived.
    client->AddOnError([](IWebClient& sender) { Log::Error("Failed sending bug report.", sender.Error()); });
    client->Execute();
}

}  // namespace cv
