#pragma once
#include <memory>
#include <vector>

#include "platform/compose/Signal.h"

namespace cv {

class TaskQueue;

// The loading dialog follows the tasks of these queues.
class LoadingDialogStartProgressSignal : public Signal<std::vector<std::shared_ptr<TaskQueue>>> {};

}  // namespace cv
