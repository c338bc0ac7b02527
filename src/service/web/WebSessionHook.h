#pragma once

namespace cv {

class IWebClient;
class Model;

// A hook of the model on every finished web request, installed while a table, setup or
// preview is loaded or loading. Main thread only.
class WebSessionHook {
public:
    WebSessionHook() = default;
    virtual ~WebSessionHook();
    WebSessionHook(const WebSessionHook&) = delete;
    WebSessionHook& operator=(const WebSessionHook&) = delete;

    // Starts listening for the model; null fails with an argument error naming "model".
    // A second call keeps the first model.
    void Install(Model* model);
    // Stops listening and forgets the model; does nothing when not installed.
    void Uninstall();

    bool IsInstalled() const { return _installed; }

protected:
    // Looks at one finished request of the installed model.
    virtual void OnAfterRequest(Model* model, const IWebClient& client) = 0;
    // The answers the hook watches, for the warning when it cannot listen ("401 answers").
    virtual const char* Watches() const = 0;
    virtual const char* HookName() const = 0;

private:
    bool _installed = false;
    Model* _model = nullptr;
    int _handle = 0;
};

}  // namespace cv
