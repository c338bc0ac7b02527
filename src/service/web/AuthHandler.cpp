/*
 * Turns a refused request into one queued event, even when both signs of refusal are present.
 */
#include "service/web/AuthHandler.h"

#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "service/web/IWebClient.h"

namespace cv {

void AuthHandler::OnAfterRequest(Model* model, const IWebClient& client) {
    const auto error = client.Error();
    // Without an error the cast of the null pointer yields null, so the status alone decides.
    if (client.StatusCode() == 401 || dynamic_cast<const UnauthorizedAccessException*>(error.get()))
        EventManager::Instance().Queue(std::make_shared<Model::Events::AuthenticationRequiredEvent>(model));
}

}  // namespace cv
