#pragma once
#include "service/web/WebSessionHook.h"

namespace cv {

// A request answered 550 (the account's session limit) queues "Model.Session.LimitsAchieved"
// with the model.
class SessionLimitsHandler final : public WebSessionHook {
protected:
    void OnAfterRequest(Model* model, const IWebClient& client) override;
    const char* Watches() const override { return "550 answers"; }
    const char* HookName() const override { return "SessionLimitsHandler"; }
};

}  // namespace cv
