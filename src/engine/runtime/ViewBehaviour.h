#pragma once
// A behaviour that is a view of the composition kit: when it first wakes it registers with
// the application's mediation binder, which gives it its mediator; when it is destroyed the
// mediator is removed (its OnRemove runs while the view still exists).
#include "engine/runtime/Behaviour.h"
#include "platform/compose/View.h"

namespace cv {

class MediationBinder;

class ViewBehaviour : public Behaviour, public View {
public:
    // The binder views register with; the application context sets it. Views that wake
    // while there is none stay without a mediator.
    static void SetBinder(MediationBinder* binder);

protected:
    ViewBehaviour() = default;
    void Awake() override;
    void OnDestroy() override { Unregister(); }
};

}  // namespace cv
