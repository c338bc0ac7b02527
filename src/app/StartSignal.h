#pragma once
#include "platform/compose/Signal.h"

namespace cv {

// The only signal the application context dispatches itself: once, after every binding
// exists. Its command runs the start-up sequence.
class StartSignal : public Signal<> {};

}  // namespace cv
