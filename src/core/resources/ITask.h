#pragma once
// One unit of work of a TaskQueue. A task reports through its own signals, on the main
// thread: progress from 0 to 1, then completion, an error, or a cancel it was asked for.
#include <memory>

#include "service/web/HandlerList.h"

namespace cv {

class ITask;
using TaskSignal = HandlerList<std::shared_ptr<ITask>>;
using ProgressSignal = HandlerList<float>;

class ITask {
public:
    virtual ~ITask() = default;
    virtual const std::shared_ptr<TaskSignal>& OnComplete() const = 0;
    virtual const std::shared_ptr<ProgressSignal>& OnProgress() const = 0;
    virtual const std::shared_ptr<TaskSignal>& OnCancel() const = 0;
    virtual const std::shared_ptr<TaskSignal>& OnError() const = 0;
    virtual void Start() = 0;
    virtual void Cancel() = 0;
    virtual void Dispose() = 0;
};

}  // namespace cv
