/*
 * Pairs each registered view with a mediator made for its type. Views that register before
 * MediatePending wait in _pending; later ones are mediated at once. Views are held by plain
 * pointer, so Remove must be called before a view is destroyed.
 */
#include "platform/compose/MediationBinder.h"

#include <algorithm>
#include <exception>

#include "base/Log.h"

namespace cv {

MediationBinder::MediationBinder(Injector& injector)
    : _injector(injector), _self(std::make_shared<MediationBinder*>(this)) {}

MediationBinder::~MediationBinder() {
    _self.reset();
    // Moved out so that an OnRemove which calls back into Remove cannot disturb the loop.
    auto mediators = std::move(_mediators);
    for (auto& [view, mediator] : mediators) mediator->OnRemove();
}

void MediationBinder::Register(View& view) {
    if (!_ready) {
        if (std::find(_pending.begin(), _pending.end(), &view) == _pending.end()) _pending.push_back(&view);
        return;
    }
    Mediate(view);
}

void MediationBinder::Remove(View& view) {
    // A view can leave while still waiting, and MediatePending would then use a dangling pointer.
    _pending.erase(std::remove(_pending.begin(), _pending.end(), &view), _pending.end());
    auto it = _mediators.find(&view);
    if (it == _mediators.end()) return;
    auto mediator = it->second;
    // Erased before OnRemove, so look-ups made there no longer find it; the local copy keeps the
    // mediator alive.
    _mediators.erase(it);
    mediator->OnRemove();
}

void MediationBinder::MediatePending() {
    // Set first, so views registered while the pending ones are mediated do not queue up again.
    _ready = true;
    auto pending = std::move(_pending);
    _pending.clear();
    for (View* view : pending) Mediate(*view);
}

Mediator* MediationBinder::MediatorOfView(const View& view) const {
    auto it = _mediators.find(&view);
    return it == _mediators.end() ? nullptr : it->second.get();
}

void MediationBinder::Mediate(View& view) {
    if (_mediators.count(&view)) return;
    auto pairing = _bindings.find(typeid(view));
    // A view whose type has no pairing simply gets no mediator.
    if (pairing == _bindings.end()) return;
    try {
        auto mediator = pairing->second.Make(_injector, view);
        // Stored before OnRegister, so MediatorOfView already finds it there; if OnRegister
        // throws, the entry is taken out again without OnRemove.
        _mediators[&view] = mediator;
        mediator->OnRegister();
    } catch (const std::exception& error) {
        _mediators.erase(&view);
        Log::Error("Mediator " + pairing->second.MediatorName + " of " + ShortTypeName(typeid(view)) + " failed", error);
    }
}

}  // namespace cv
