/*
 * Turns a finished request's 550 status into one queued event; unlike AuthHandler it looks at no
 * error object.
 */
#include "service/web/SessionLimitsHandler.h"

#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "service/web/IWebClient.h"

namespace cv {

void SessionLimitsHandler::OnAfterRequest(Model* model, const IWebClient& client) {
    if (client.StatusCode() == 550)
        EventManager::Instance().Queue(std::make_shared<Model::Events::SessionLimitsAchievedEvent>(model));
}

}  // namespace cv
