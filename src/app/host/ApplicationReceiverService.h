#pragma once
#include <memory>

#include "app/host/IApplicationReceiverService.h"

namespace cv {

class ApplicationQuitSignal;
class ApplicationReceiverView;
class Injector;
class Model;

// Keeps the receiver object of the scene, relays the application's quit to the shell (the
// quit signal) and to the current player, and asks the host to abandon the party.
class ApplicationReceiverService : public IApplicationReceiverService,
                                   public std::enable_shared_from_this<ApplicationReceiverService> {
public:
    ApplicationReceiverService(Model* domainModel, std::shared_ptr<ApplicationQuitSignal> quit)
        : _domainModel(domainModel), _applicationQuit(std::move(quit)) {}
    explicit ApplicationReceiverService(Injector& injector);

    void QuitApp() override;
    void Init() override;
    void AbandonGameParty() override;

    std::shared_ptr<ApplicationReceiverView> View() const { return _view.lock(); }

private:
    Model* _domainModel;
    std::shared_ptr<ApplicationQuitSignal> _applicationQuit;
    std::weak_ptr<ApplicationReceiverView> _view;  // the scene owns the object
};

}  // namespace cv
