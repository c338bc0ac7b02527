#pragma once
// The view-to-mediator binder: when a view of a bound class registers, a mediator of the
// paired class is made for it, exactly one per view. Views that register before the
// bindings exist wait until `MediatePending` (the context's post-binding step). Main thread
// only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/compose/Injector.h"
#include "platform/compose/Mediator.h"
#include "base/TypeNames.h"
#include "platform/compose/View.h"

namespace cv {

class MediationBinder {
public:
    explicit MediationBinder(Injector& injector);
    MediationBinder(const MediationBinder&) = delete;
    MediationBinder& operator=(const MediationBinder&) = delete;
    // Removes every mediator (OnRemove runs) and lets go of every view.
    ~MediationBinder();

    template <class V, class M>
    void Bind() {
        static_assert(std::is_base_of_v<View, V> && std::is_base_of_v<Mediator, M>);
        _bindings[typeid(V)] = Pairing{ShortTypeName<M>(), [](Injector& injector, View& view) {
                                           auto mediator = Injector::Construct<M>(injector);
                                           mediator->SetView(static_cast<V&>(view));
                                           return std::static_pointer_cast<Mediator>(mediator);
                                       }};
    }
    template <class V>
    bool HasBinding() const {
        return _bindings.count(typeid(V)) > 0;
    }

    void Register(View& view);
    void Remove(View& view);
    // Mediates the views that registered before this; from now on views are mediated as
    // they register.
    void MediatePending();

    // The mediator of a view, or null.
    Mediator* MediatorOfView(const View& view) const;
    size_t MediatorCount() const { return _mediators.size(); }

    // What views hold to find their binder while it exists.
    std::weak_ptr<MediationBinder*> Handle() const { return _self; }

private:
    struct Pairing {
        std::string MediatorName;
        std::function<std::shared_ptr<Mediator>(Injector&, View&)> Make;
    };

    void Mediate(View& view);

    Injector& _injector;
    std::shared_ptr<MediationBinder*> _self;
    std::map<std::type_index, Pairing> _bindings;
    std::map<const View*, std::shared_ptr<Mediator>> _mediators;
    std::vector<View*> _pending;
    bool _ready = false;
};

}  // namespace cv
