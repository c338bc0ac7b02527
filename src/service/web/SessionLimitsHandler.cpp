#include "service/SessionLimitsHandler.h"

#include "model/EventManager.h"
#include "model/ModelEvents.h"
#include "service/IWebClient.h"

namespace cv {

void SessionLimitsHandler::OnAfterRequest(Model* model, const IWebClient& client) {
    if (client.StatusCode() == 550)
        EventManager::Instance().Queue(std::make_shared<Model::Events::SessionLimitsAchievedEvent>(model));
}

}  // namespace cv
