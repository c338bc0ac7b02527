#pragma once
// An open number pad, as the application's services see it on its window: the question is
// set once, and the signal it returns fires with the number picked. The number pad's view
// implements it.
#include <memory>
#include <string>

#include "platform/compose/Signal.h"

namespace cv {

class INumPadDialog {
public:
    virtual ~INumPadDialog() = default;
    virtual std::shared_ptr<Signal<int32_t>> Initialize(const std::string& title) = 0;
};

}  // namespace cv
