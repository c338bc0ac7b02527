#pragma once
// The base of every task: it owns four fresh signals, which may be replaced, and leaves
// Start, Cancel and Dispose to the concrete task. Tasks are held by shared pointer.
#include "core/resources/ITask.h"

namespace cv {

class BaseTask : public ITask, public std::enable_shared_from_this<BaseTask> {
public:
    const std::shared_ptr<TaskSignal>& OnComplete() const override { return _onComplete; }
    const std::shared_ptr<ProgressSignal>& OnProgress() const override { return _onProgress; }
    const std::shared_ptr<TaskSignal>& OnCancel() const override { return _onCancel; }
    const std::shared_ptr<TaskSignal>& OnError() const override { return _onError; }
    void SetOnComplete(std::shared_ptr<TaskSignal> s) { _onComplete = std::move(s); }
    void SetOnProgress(std::shared_ptr<ProgressSignal> s) { _onProgress = std::move(s); }
    void SetOnCancel(std::shared_ptr<TaskSignal> s) { _onCancel = std::move(s); }
    void SetOnError(std::shared_ptr<TaskSignal> s) { _onError = std::move(s); }

protected:
    // Fire the task's signals with the task itself.
    void Complete() { Fire(_onComplete); }
    void Fail() { Fire(_onError); }
    void Cancelled() { Fire(_onCancel); }
    void ReportProgress(float progress) {
        if (auto s = _onProgress) s->Raise(progress);
    }

private:
    void Fire(const std::shared_ptr<TaskSignal>& signal) {
        // Held, so a listener may replace the signal or drop the task while it runs.
        auto s = signal;
        auto self = shared_from_this();
        if (s) s->Raise(self);
    }

    std::shared_ptr<TaskSignal> _onCancel = std::make_shared<TaskSignal>();
    std::shared_ptr<TaskSignal> _onComplete = std::make_shared<TaskSignal>();
    std::shared_ptr<ProgressSignal> _onProgress = std::make_shared<ProgressSignal>();
    std::shared_ptr<TaskSignal> _onError = std::make_shared<TaskSignal>();
};

}  // namespace cv
