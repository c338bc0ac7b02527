#pragma once

namespace cv {

class Model;

// The model's hook on finished web requests: a request answered 401, or failed with an
// unauthorised-access error, queues "Model.Session.AuthRequired" with the model.
// Installed while a table, setup or preview is loaded or loading. Main thread only.
class AuthHandler {
public:
    AuthHandler() = default;
    ~AuthHandler();
    AuthHandler(const AuthHandler&) = delete;
    AuthHandler& operator=(const AuthHandler&) = delete;

    // Starts listening for the model; null fails with an argument error naming "model".
    // A second call keeps the first model.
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
