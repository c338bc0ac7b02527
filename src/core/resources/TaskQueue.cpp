/*
 * The front entry is the current task. Start sums the weights, and CheckNext hooks the front task
 * and starts it; its completion removes the entry and calls CheckNext again until the list is
 * empty. Error listeners are attached in Add, so a task that fails before its turn also empties
 * the queue.
 */
#include "core/resources/TaskQueue.h"

#include <algorithm>

#include "base/Log.h"

namespace cv {

TaskQueue::~TaskQueue() {
    // The listeners capture this, and the signals can outlive the queue.
    for (auto& entry : _tasks) StopListening(entry);
}

void TaskQueue::StopListening(Entry& entry) {
    if (entry.ErrorSignal) entry.ErrorSignal->Remove(entry.ErrorHandle);
    if (entry.CompleteSignal) entry.CompleteSignal->Remove(entry.CompleteHandle);
    if (entry.Progress) entry.Progress->Remove(entry.ProgressHandle);
    entry.ErrorSignal.reset();
    entry.CompleteSignal.reset();
    entry.Progress.reset();
}

void TaskQueue::Add(std::shared_ptr<ITask> task, int32_t weight) {
    if (!task) return;
    Entry entry;
    entry.Weight = weight;
    entry.ErrorSignal = task->OnError();
    if (entry.ErrorSignal) entry.ErrorHandle = entry.ErrorSignal->Add([this](std::shared_ptr<ITask> t) { OnTaskError(t); });
    entry.Task = std::move(task);
    _tasks.push_back(std::move(entry));
}

std::vector<std::shared_ptr<ITask>> TaskQueue::Tasks() const {
    std::vector<std::shared_ptr<ITask>> out;
    out.reserve(_tasks.size());
    for (const auto& entry : _tasks) out.push_back(entry.Task);
    return out;
}

void TaskQueue::Start() {
    if (_isRunning) return;
    _prevProgress = 0;
    _totalProgress = 0;
    for (const auto& entry : _tasks) _totalProgress += static_cast<float>(entry.Weight);
    _isRunning = true;
    CheckNext();
}

void TaskQueue::CheckNext() {
    if (_tasks.empty()) {
        _isRunning = false;
        _onComplete.Raise();
        return;
    }
    auto& entry = _tasks.front();
    // A task may complete inside its own Start, which erases the entry; this copy keeps the task
    // alive through the call. For the same reason the listeners are attached before it.
    auto task = entry.Task;
    entry.CompleteSignal = task->OnComplete();
    if (entry.CompleteSignal)
        entry.CompleteHandle = entry.CompleteSignal->Add([this](std::shared_ptr<ITask> t) { OnTaskCompleted(t); });
    entry.Progress = task->OnProgress();
    if (entry.Progress)
        entry.ProgressHandle = entry.Progress->Add([this](float p) { OnTaskProgressed(p); });
    task->Start();
}

void TaskQueue::OnTaskProgressed(float progress) {
    _onTaskProgress.Raise(progress);
    float weight = _tasks.empty() ? 1.0f : static_cast<float>(_tasks.front().Weight);
    // A queue of weight 0 has no meaningful share; it reads 0 rather than not-a-number.
    _progress = _totalProgress > 0 ? (_prevProgress + weight * progress) / _totalProgress : 0;
    _onProgress.Raise(_progress);
}

void TaskQueue::OnTaskCompleted(const std::shared_ptr<ITask>& task) {
    if (!task) return;
    auto it = std::find_if(_tasks.begin(), _tasks.end(), [&](const Entry& e) { return e.Task == task; });
    if (it == _tasks.end()) return;
    // Taken out before the signals are raised, so listeners see a queue without the finished task.
    Entry entry = std::move(*it);
    _tasks.erase(it);
    _prevProgress += static_cast<float>(entry.Weight);
    // Its error listener goes too: the queue is done with this task.
    StopListening(entry);
    _onTaskComplete.Raise(task);
    CheckNext();
}

void TaskQueue::OnTaskError(const std::shared_ptr<ITask>& task) {
    Log::Info("OnTaskError");
    Clear();
}

void TaskQueue::Cancel() {
    if (!_isRunning) return;
    std::shared_ptr<ITask> current;
    if (!_tasks.empty()) {
        auto& first = _tasks.front();
        // Detached, and the queue cleared, before the task is cancelled, so whatever the task
        // signals from its Cancel no longer reaches the queue.
        if (first.CompleteSignal) first.CompleteSignal->Remove(first.CompleteHandle);
        first.CompleteSignal.reset();
        current = first.Task;
    }
    Clear();
    if (current) current->Cancel();
}

void TaskQueue::Clear() {
    // Raises no signal and leaves the last progress figure as it was.
    auto dropped = std::move(_tasks);
    _tasks.clear();
    _isRunning = false;
    for (auto& entry : dropped) StopListening(entry);
}

}  // namespace cv
