#include "service/AuthHandler.h"

#include "base/Errors.h"
#include "model/EventManager.h"
#include "model/ModelEvents.h"
#include "service/IWebClient.h"

namespace cv {

void AuthHandler::OnAfterRequest(Model* model, const IWebClient& client) {
    const auto error = client.Error();
    if (client.StatusCode() == 401 || dynamic_cast<const UnauthorizedAccessException*>(error.get()))
        EventManager::Instance().Queue(std::make_shared<Model::Events::AuthenticationRequiredEvent>(model));
}

}  // namespace cv
