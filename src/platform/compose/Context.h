#pragma once
// The composition root's container: the injector, the signal-to-command binder and the
// view-to-mediator binder, bound in the injector as values. Constructing a context binds
// nothing else and fires nothing; `Start` runs, once and in this order, the instantiation of
// core components, `MapBindings`, `PostBindings` (views that registered early get their
// mediators) and `Launch`.
#include <memory>

#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "platform/compose/MediationBinder.h"

namespace cv {

class Context {
public:
    Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    void Start();
    bool Started() const { return _started; }

    Injector& Injections() { return *_injector; }
    CommandBinder& Commands() { return *_commands; }
    MediationBinder& Mediators() { return *_mediators; }

protected:
    virtual void InstantiateCoreComponents() {}
    virtual void MapBindings() {}
    virtual void PostBindings();
    virtual void Launch() {}

private:
    std::shared_ptr<Injector> _injector;
    std::shared_ptr<CommandBinder> _commands;
    std::shared_ptr<MediationBinder> _mediators;
    bool _started = false;
};

}  // namespace cv
