#pragma once
#include "platform/compose/Signal.h"

namespace cv {

// The model released the resources of its game ("Model.UnloadReources"): nothing of them
// may stay in use.
class ModelUnloadResourcesSignal : public Signal<> {};

}  // namespace cv
