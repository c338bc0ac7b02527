#pragma once
// Follows the task queues that the loading commands hand over, one after another, as one
// overall progress: the first T - 1 of the T tasks share the first 70 % of the bar evenly and
// the last task fills the rest. The progress goes to the shell's preloader. While the
// dialog is open the tutorial windows are hidden; a rotation of loading jokes runs from the
// joke resource. Closes on LoadingDialogCloseSignal.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/LoadingDialogStartProgressSignal.h"
#include "app/WindowSignals.h"
#include "ui/dialogs/DialogLoadingView.h"
#include "ui/framework/GuiMediator.h"

namespace cv {

class IConfig;
class IJsonConverter;
class ILocalizer;
class IResourceManager;
class TaskQueue;

class DialogLoadingMediator final : public GuiMediatorOf<DialogLoadingView> {
public:
    explicit DialogLoadingMediator(Injector& injector);

    std::shared_ptr<LoadingDialogStartProgressSignal> StartLoadingSignal;
    std::shared_ptr<LoadingDialogCloseSignal> LoadingCompleteSignal;
    std::shared_ptr<IResourceManager> ResManager;
    std::shared_ptr<IJsonConverter> JsonConverter;
    std::shared_ptr<IConfig> Config;
    std::shared_ptr<ILocalizer> Localizer;
    std::shared_ptr<TutorialTriggerSignal> TutorialTrigger;
    std::shared_ptr<LoadingProgressSignal> Progress;

    void OnRegister() override;
    void OnRemove() override;

    int32_t TasksTotalCount() const { return _tasksTotalCount; }
    int32_t LeftTasksCount() const { return _leftTasksCount; }
    // The bar's value at the start of task `index` of `total`.
    static float StepValue(int32_t index, int32_t total);
    // The joke numbers in the order they will come next.
    std::vector<int32_t> JokeQueue() const;

    // The joke rotation's state, shared with the routine that shows the jokes.
    struct Jokes;

private:
    void StartLoading(const std::vector<std::shared_ptr<TaskQueue>>& queues);
    void Follow(size_t index);
    void StopFollowing();
    void OnQueueCompleted();
    void OnTaskCompleted();
    void OnTaskProgress(float progress);
    void StartJokes();

    std::vector<std::shared_ptr<TaskQueue>> _queues;
    size_t _current = 0;
    int32_t _tasksTotalCount = 0;
    int32_t _leftTasksCount = 0;
    ListenerId _startListener = 0;
    ListenerId _closeListener = 0;
    int _taskCompleteHandle = 0;
    int _taskProgressHandle = 0;
    int _queueCompleteHandle = 0;
    std::shared_ptr<Jokes> _jokes;
};

}  // namespace cv
