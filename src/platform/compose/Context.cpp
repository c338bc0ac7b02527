/*
 * Builds the injector and the two binders on it, starts them in a fixed order and takes them down
 * in reverse.
 */
#include "platform/compose/Context.h"

namespace cv {

Context::Context()
    : _injector(std::make_shared<Injector>()),
      _commands(std::make_shared<CommandBinder>(*_injector)),
      _mediators(std::make_shared<MediationBinder>(*_injector)) {
    _injector->BindValue(_commands);
    _injector->BindValue(_mediators);
}

Context::~Context() {
    // Mediators and commands first: they may still use what the injector made.
    _injector->Unbind<MediationBinder>();
    _injector->Unbind<CommandBinder>();
    // The injector shared ownership of both binders, so these resets could not destroy them before
    // the unbinding above.
    _mediators.reset();
    _commands.reset();
}

void Context::Start() {
    if (_started) return;
    // Set first, so a Start called from one of the steps returns at once.
    _started = true;
    InstantiateCoreComponents();
    MapBindings();
    PostBindings();
    Launch();
}

void Context::PostBindings() { _mediators->MediatePending(); }

}  // namespace cv
