#pragma once
// A request for an alert: its kind, the signal fired on the positive answer, the one fired on
// the negative answer (may be none), the kind's parameter and whether the other open alerts
// close first.
#include <any>
#include <memory>

#include "app/AlertDialogs.h"
#include "platform/compose/Signal.h"

namespace cv {

struct AlertDialogData {
    AlertDialogData(AlertDialogs target, std::shared_ptr<Signal<>> positiveSignal, std::shared_ptr<Signal<>> negativeSignal = nullptr,
                    std::any context = {}, bool isExclusive = false)
        : Context(std::move(context)),
          Target(target),
          PositiveSignal(std::move(positiveSignal)),
          NegativeSignal(std::move(negativeSignal)),
          IsExclusive(isExclusive) {}

    std::any Context;
    AlertDialogs Target;
    std::shared_ptr<Signal<>> PositiveSignal;
    std::shared_ptr<Signal<>> NegativeSignal;
    bool IsExclusive;
};

}  // namespace cv
