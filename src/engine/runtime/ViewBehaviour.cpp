/*
 * Holds one weak handle to the mediation binder for all views; each waking view locks it and
 * registers, or skips registration when the handle is empty or expired.
 */
#include "engine/runtime/ViewBehaviour.h"

#include <memory>

#include "platform/compose/MediationBinder.h"

namespace cv {
namespace {
// Weak: the binder belongs to its context.
std::weak_ptr<MediationBinder*>& DefaultBinder() {
    static std::weak_ptr<MediationBinder*> binder;
    return binder;
}
}  // namespace

void ViewBehaviour::SetBinder(MediationBinder* binder) {
    DefaultBinder() = binder ? binder->Handle() : std::weak_ptr<MediationBinder*>();
}

void ViewBehaviour::Awake() {
    if (auto binder = DefaultBinder().lock()) RegisterWith(**binder);
}

}  // namespace cv
