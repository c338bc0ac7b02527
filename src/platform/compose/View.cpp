/*
 * Ties a mediator to its view's lifetime; the weak handle lets a view safely outlive the binder it
 * registered with.
 */
#include "platform/compose/View.h"

#include "platform/compose/MediationBinder.h"

namespace cv {

View::~View() { Unregister(); }

void View::RegisterWith(MediationBinder& binder) {
    if (_binder.lock()) return;
    _binder = binder.Handle();
    binder.Register(*this);
}

void View::Unregister() {
    if (auto binder = _binder.lock()) (*binder)->Remove(*this);
    _binder.reset();
}

}  // namespace cv
