#pragma once
#include "platform/compose/Context.h"

namespace cv {

// The context whose launch fires the start signal. Its command binder is the signal
// command binder of the kit, bound for injection by the kit's context.
class SignalContext : public Context {
protected:
    void Launch() override;
};

}  // namespace cv
