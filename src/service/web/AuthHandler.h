#pragma once
#include "service/web/WebSessionHook.h"

namespace cv {

// A request answered 401, or failed with an unauthorised-access error, queues
// "Model.Session.AuthRequired" with the model.
class AuthHandler final : public WebSessionHook {
protected:
    void OnAfterRequest(Model* model, const IWebClient& client) override;
    const char* Watches() const override { return "401 answers"; }
    const char* HookName() const override { return "AuthHandler"; }
};

}  // namespace cv
