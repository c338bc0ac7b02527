#pragma once

namespace cv {

class Model;

// The model's hook on finished web requests: a request answered 550 (the account's session
// limit) queues "Model.Session.LimitsAchieved" with the model. Main thread only.
class SessionLimitsHandler {
public:
    SessionLimitsHandler() = default;
    ~SessionLimitsHandler();
    SessionLimitsHandler(const SessionLimitsHandler&) = delete;
    SessionLimitsHandler& operator=(const SessionLimitsHandler&) = delete;

    // Starts listening for the model; null fails with an argument error naming "model".
    void Install(Model* model);
    // Stops listening and forgets the model; does nothing when not installed.
    void Uninstall();

    bool IsInstalled() const { return _installed; }

private:
    bool _installed = false;
    Model* _model = nullptr;
    int _handle = 0;
};

}  // namespace cv
