/*
 * Turns the task events of several queues into one progress value and keeps a changing joke on the
 * view meanwhile. The start signal hands over the queues; they are followed one at a time, and a
 * queue's completion moves the listeners to the next and starts it. The task counts span all the
 * queues, so a progress event is placed on the whole bar and not on its queue's part. The jokes
 * run in a routine on the view that shares only the Jokes state with the mediator.
 */
#include "ui/dialogs/DialogLoadingMediator.h"

#include <algorithm>

#include "app/IConfig.h"
#include "app/signals/SignalOf.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/RandomProvider.h"
#include "core/text/ILocalizer.h"
#include "core/resources/IResourceManager.h"
#include "core/resources/TaskQueue.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "model/Config.h"
#include "platform/compose/Injector.h"
#include "service/json/IJsonConverter.h"
#include "service/json/JsonRecord.h"
#include "ui/dialogs/JokeSettings.h"

namespace cv {

// Shared with the joke routine, which may outlive the mediator by a frame.
struct DialogLoadingMediator::Jokes {
    std::deque<int32_t> Queue;
    std::string Mask;
    int32_t Duration = 0;
    std::shared_ptr<ILocalizer> Localizer;

    // Takes the front number and puts it at the back, so the shuffled order repeats without end:
    // 3, 1, 2 gives 3 and leaves 1, 2, 3. An empty queue gives the general loading text, and
    // without a localizer the key itself is shown.
    std::string Next() {
        auto localize = [&](const std::string& key) { return Localizer ? Localizer->GetValue(key) : key; };
        if (Queue.empty()) return localize("loading_game");
        int32_t n = Queue.front();
        Queue.pop_front();
        Queue.push_back(n);
        // The mask is content: the formatter leaves a placeholder without argument as it is.
        return localize(Format(Mask, n));
    }
};

namespace {
// Both parameters are taken by value because the coroutine must own them across its waits. The
// view is held weakly, and the routine ends at the first turn that finds it gone or inactive.
Routine RotateJokes(std::shared_ptr<DialogLoadingMediator::Jokes> jokes, std::weak_ptr<Component> view) {
    while (true) {
        auto live = view.lock();
        if (!live || !live->GetGameObject() || !live->GetGameObject()->ActiveInHierarchy()) co_return;
        static_cast<DialogLoadingView&>(*live).SetText(jokes->Next());
        // Let go before the wait: held across it, this pointer would keep the view alive for the
        // joke's whole duration.
        live.reset();
        // A duration of 0 or less from the content still waits a frame between jokes.
        if (jokes->Duration > 0)
            co_yield Wait::Seconds(static_cast<float>(jokes->Duration));
        else
            co_yield Wait::NextFrame();
    }
}
}  // namespace

DialogLoadingMediator::DialogLoadingMediator(Injector& injector)
    : GuiMediatorOf(injector),
      StartLoadingSignal(injector.TryGet<LoadingDialogStartProgressSignal>()),
      LoadingCompleteSignal(injector.TryGet<LoadingDialogCloseSignal>()),
      ResManager(injector.TryGet<IResourceManager>()),
      JsonConverter(injector.TryGet<IJsonConverter>()),
      Config(injector.TryGet<IConfig>()),
      Localizer(injector.TryGet<ILocalizer>()),
      TutorialTrigger(injector.TryGet<TutorialTriggerSignal>()),
      // The shell's preloader listens to the one instance, bound or not yet.
      Progress(SignalOf<LoadingProgressSignal>(injector)) {
    // The qualified name is needed, as plain Config is the member here.
    if (!JsonConverter) JsonConverter = cv::Config::Instance().JsonConverter();
}

void DialogLoadingMediator::OnRegister() {
    if (StartLoadingSignal)
        _startListener = StartLoadingSignal->AddListener(
            [this](const std::vector<std::shared_ptr<TaskQueue>>& queues) { StartLoading(queues); });
    if (LoadingCompleteSignal) _closeListener = LoadingCompleteSignal->AddListener([this] { Close(); });
    if (TutorialTrigger) TutorialTrigger->Dispatch(TutorialType::None);
    // The mode picks the joke resource, so there are no jokes while it is undefined.
    if (Config && Config->Mode() != ClientMode::Undefined) StartJokes();
    if (!Config || Config->ContentPreviewUrl().empty())
        Log::Debug("Config.ContentPreviewUrl is null or empty. Fallback showing game info.");
}

void DialogLoadingMediator::OnRemove() {
    if (StartLoadingSignal) StartLoadingSignal->RemoveListener(_startListener);
    if (LoadingCompleteSignal) LoadingCompleteSignal->RemoveListener(_closeListener);
    // The queues outlive the dialog: it stops listening to them.
    StopFollowing();
    if (TutorialTrigger) TutorialTrigger->Dispatch(TutorialType::TutorialWindow);
}

// Null queues are dropped first, since Follow dereferences its entry unchecked. When none is left
// the start listener stays, so a later signal can still begin the loading. The total is counted
// once, here; tasks added to a queue afterwards are not in it.
void DialogLoadingMediator::StartLoading(const std::vector<std::shared_ptr<TaskQueue>>& queues) {
    std::vector<std::shared_ptr<TaskQueue>> given;
    for (const auto& queue : queues)
        if (queue) given.push_back(queue);
    if (given.empty()) {
        Log::Error("The loading dialog was given no task queue to follow");
        return;
    }
    _queues = std::move(given);
    _tasksTotalCount = 0;
    for (const auto& queue : _queues) _tasksTotalCount += static_cast<int32_t>(queue->Count());
    _leftTasksCount = _tasksTotalCount;
    // Later start signals are ignored by this dialog.
    if (StartLoadingSignal) StartLoadingSignal->RemoveListener(_startListener);
    Follow(0);
}

// Makes one queue the current one and listens to it without starting it. An empty queue is passed
// over at once: with counts 0, 0, 4 the calls nest through OnQueueCompleted until the third queue
// is current.
void DialogLoadingMediator::Follow(size_t index) {
    _current = index;
    auto& queue = *_queues[index];
    _taskCompleteHandle = queue.OnTaskComplete().Add([this](const std::shared_ptr<ITask>&) { OnTaskCompleted(); });
    _taskProgressHandle = queue.OnTaskProgress().Add([this](float p) { OnTaskProgress(p); });
    _queueCompleteHandle = queue.OnComplete().Add([this] { OnQueueCompleted(); });
    if (queue.Count() == 0) OnQueueCompleted();
}

void DialogLoadingMediator::StopFollowing() {
    // True before any start, when there are no queues, and after the last queue, when the index
    // equals their number; there is nothing to remove then.
    if (_current >= _queues.size()) return;
    auto& queue = *_queues[_current];
    queue.OnTaskComplete().Remove(_taskCompleteHandle);
    queue.OnTaskProgress().Remove(_taskProgressHandle);
    queue.OnComplete().Remove(_queueCompleteHandle);
    _taskCompleteHandle = _taskProgressHandle = _queueCompleteHandle = 0;
}

void DialogLoadingMediator::OnQueueCompleted() {
    StopFollowing();
    size_t next = _current + 1;
    if (next >= _queues.size()) {
        _current = _queues.size();
        return;
    }
    Follow(next);
    // Follow may have moved on past empty queues, and the nested call has then started the right
    // one. With counts 2, 0, 3 the end of the first queue follows the second, which is empty, so
    // the third is followed and started within that call; back here next is 1 but the current
    // index is 2, and nothing is started twice.
    if (next == _current && _queues[next]->Count() > 0) _queues[next]->Start();
}

void DialogLoadingMediator::OnTaskCompleted() {
    --_leftTasksCount;
    Log::Debug("Task {0} of {1}", _tasksTotalCount - _leftTasksCount, _tasksTotalCount);
}

// For 4 tasks the steps start at 0, 0.233, 0.467 and 0.7, and index 4 gives the end, 1. A single
// task is handled first, or it would start at 0.7 instead of 0.
float DialogLoadingMediator::StepValue(int32_t index, int32_t total) {
    if (total == 1) return static_cast<float>(index);
    if (index < total - 1) return static_cast<float>(index) * 0.7f / static_cast<float>(total - 1);
    if (index == total - 1) return 0.7f;
    return 1.0f;
}

void DialogLoadingMediator::OnTaskProgress(float progress) {
    int32_t total = _tasksTotalCount;
    int32_t done = total - _leftTasksCount;
    float p = std::clamp(progress, 0.0f, 1.0f);
    // Interpolates between the start of the running task and that of the next. With 1 of 4 tasks
    // done and the running one at half, the value is 0.233 + 0.233 * 0.5 = 0.35. The clamp above
    // keeps it within the step.
    float from = StepValue(done, total), to = StepValue(done + 1, total);
    float value = from + (to - from) * p;
    Log::Debug("Task {0} of {1} progress is {2}, value = {3}", done, total, p, value);
    if (Progress) Progress->Dispatch(value);
}

// A missing resource, a missing converter or settings that do not read leave the queue empty; the
// routine starts all the same and shows the general loading text.
void DialogLoadingMediator::StartJokes() {
    _jokes = std::make_shared<Jokes>();
    _jokes->Localizer = Localizer;
    std::string name = Config && Config->Mode() == ClientMode::Setup ? "JokesSetup" : "Jokes";
    auto text = ResManager ? ResManager->Get<TextAsset>(name) : nullptr;
    if (!text) {
        Log::Debug("No Jokes found");
    } else if (JsonConverter) {
        std::shared_ptr<JokeSettings> settings;
        try {
            settings = JsonConverter->To<JokeSettings>(text->Text());
        } catch (const std::exception& error) {
            Log::Debug("The joke settings do not read", error);
        }
        if (settings && settings->Count > 0) {
            _jokes->Mask = settings->Mask;
            _jokes->Duration = settings->Duration;
            std::vector<int32_t> numbers;
            // Joke numbers start at 1. The cap bounds the list whatever count the content gives.
            for (int32_t n = 1; n <= settings->Count && n <= 100000; ++n) numbers.push_back(n);
            auto random = RandomProvider::GetThreadRandom();
            // A Fisher-Yates shuffle from the back. It needs Next to leave out its upper bound: an
            // index equal to the size would lie past the end.
            for (size_t i = numbers.size(); i > 1; --i)
                std::swap(numbers[i - 1], numbers[static_cast<size_t>(random->Next(0, static_cast<int32_t>(i)))]);
            _jokes->Queue.assign(numbers.begin(), numbers.end());
        }
    }
    GetView().StartRoutine(RotateJokes(_jokes, GetView().weak_from_this()));
}

std::vector<int32_t> DialogLoadingMediator::JokeQueue() const {
    if (!_jokes) return {};
    return {_jokes->Queue.begin(), _jokes->Queue.end()};
}

}  // namespace cv
