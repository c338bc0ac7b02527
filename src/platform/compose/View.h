#pragma once
// A view of the user interface: registered with the mediation binder, it gets its one
// mediator. A view that goes away takes its mediator with it.
#include <memory>

namespace cv {

class MediationBinder;

class View {
public:
    View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    virtual ~View();

    // Registers with the binder (once; a second call changes nothing).
    void RegisterWith(MediationBinder& binder);
    // Ends the mediation: the mediator's OnRemove runs and the mediator goes.
    void Unregister();

private:
    std::weak_ptr<MediationBinder*> _binder;
};

}  // namespace cv
