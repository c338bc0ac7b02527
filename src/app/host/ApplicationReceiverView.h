#pragma once
// The component on the receiver object ("ApplicationReceiver") that takes the host's calls
// and the application's quit, and reports the quit to the receiver service.
#include <memory>

#include "engine/runtime/Behaviour.h"

namespace cv {

class IApplicationReceiverService;

class ApplicationReceiverView : public Behaviour {
public:
    static constexpr const char* ObjectName = "ApplicationReceiver";

    ApplicationReceiverView() = default;

    void SetService(std::weak_ptr<IApplicationReceiverService> service) { _service = std::move(service); }
    // On the phone the host has no party to abandon: nothing is called.
    void AbandonGameParty();
    void OnApplicationQuit() override;

    // The built-in template "ApplicationReceiver" and the component kind it names.
    static void RegisterTemplate();

private:
    std::weak_ptr<IApplicationReceiverService> _service;
};

}  // namespace cv
