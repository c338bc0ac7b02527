#pragma once
// The one instance of a signal, made on first use: a signal exists once anything sends,
// receives or binds it, whether or not a command is bound to it yet.
#include <memory>

#include "platform/compose/Injector.h"

namespace cv {

template <class S>
std::shared_ptr<S> SignalOf(Injector& injector) {
    if (!injector.HasBinding<S>()) injector.BindSingleton<S>();
    return injector.Get<S>();
}

}  // namespace cv
