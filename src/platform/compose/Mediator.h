#pragma once
// A mediator connects one view to the application's signals and services. The mediation
// binder makes it through the container, gives it its view, then calls OnRegister; OnRemove
// runs when the view is removed, while the view still exists.
#include "platform/compose/View.h"

namespace cv {

class Mediator {
public:
    virtual ~Mediator() = default;
    virtual void OnRegister() {}
    virtual void OnRemove() {}
};

// The base of the mediator of views of class V.
template <class V>
class MediatorOf : public Mediator {
public:
    void SetView(V& view) { _view = &view; }
    V& GetView() const { return *_view; }

private:
    V* _view = nullptr;
};

}  // namespace cv
