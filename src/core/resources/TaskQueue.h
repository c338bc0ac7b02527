#pragma once
// Runs tasks strictly one after another in the order they were added, and weighs each
// task's progress into one combined figure. The first error of any listed task, or a
// cancel, empties the queue silently. The queue does not own its tasks: it never disposes
// them. It stops listening to every task it lets go of. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/resources/ITask.h"

namespace cv {

class TaskQueue {
public:
    TaskQueue() = default;
    ~TaskQueue();
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // The queue ran dry after Start.
    HandlerList<>& OnComplete() { return _onComplete; }
    // The combined progress.
    HandlerList<float>& OnProgress() { return _onProgress; }
    HandlerList<std::shared_ptr<ITask>>& OnTaskComplete() { return _onTaskComplete; }
    // The current task's own progress, unchanged.
    HandlerList<float>& OnTaskProgress() { return _onTaskProgress; }

    // Appends a task with its weight; a null task is ignored.
    void Add(std::shared_ptr<ITask> task, int32_t weight);
    void Start();
    // Cancels the current task and empties the queue; nothing happens while idle.
    void Cancel();

    size_t Count() const { return _tasks.size(); }
    std::vector<std::shared_ptr<ITask>> Tasks() const;
    bool IsRunning() const { return _isRunning; }
    float Progress() const { return _progress; }

private:
    struct Entry {
        std::shared_ptr<ITask> Task;
        int32_t Weight = 1;
        std::shared_ptr<TaskSignal> ErrorSignal;
        int ErrorHandle = 0;
        std::shared_ptr<TaskSignal> CompleteSignal;
        int CompleteHandle = 0;
        std::shared_ptr<cv::ProgressSignal> Progress;
        int ProgressHandle = 0;
    };

    void CheckNext();
    void OnTaskCompleted(const std::shared_ptr<ITask>& task);
    void OnTaskProgressed(float progress);
    void OnTaskError(const std::shared_ptr<ITask>& task);
    static void StopListening(Entry& entry);
    void Clear();

    HandlerList<> _onComplete;
    HandlerList<float> _onProgress;
    HandlerList<std::shared_ptr<ITask>> _onTaskComplete;
    HandlerList<float> _onTaskProgress;
    std::vector<Entry> _tasks;
    float _prevProgress = 0;
    float _totalProgress = 0;
    bool _isRunning = false;
    float _progress = 0;
};

}  // namespace cv
