/*
 * Checks a queue that runs tasks one after another and sums their weighted progress. Each task is
 * driven by hand: Start only writes to a journal, and the test then reports progress, completion
 * or failure at the moment it wants. The queue listens to the current task, passes the news on
 * through its own signals and starts the next one. Comparing whole journals shows both what
 * happened, in which order, and what did not happen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "core/resources/BaseTask.h"
#include "core/resources/TaskQueue.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

// A task the test drives by hand.
class ManualTask : public BaseTask {
public:
    // The journal belongs to the fixture and is only pointed to, so it must outlive the task.
    explicit ManualTask(std::string name, std::vector<std::string>* journal) : Name(std::move(name)), Journal(journal) {}
    void Start() override { Journal->push_back(Name + " start"); }
    void Cancel() override { Journal->push_back(Name + " cancel"); }
    // The journals compared below hold no dispose line, so a queue that began to call this would
    // fail those tests.
    void Dispose() override { Journal->push_back(Name + " dispose"); }
    // These three let the test trigger from outside what a real task would report itself.
    void Progress(float p) { ReportProgress(p); }
    void Done() { Complete(); }
    void Failed() { Fail(); }

    std::string Name;
    std::vector<std::string>* Journal;
};

class TaskQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        queue.OnComplete().Add([this] { journal.push_back("queue complete"); });
        queue.OnProgress().Add([this](float p) { progress.push_back(p); });
        queue.OnTaskComplete().Add([this](std::shared_ptr<ITask> t) {
            // The cast holds because the tasks given to this queue are made by Task() and are
            // ManualTasks.
            journal.push_back(std::static_pointer_cast<ManualTask>(t)->Name + " done");
        });
        queue.OnTaskProgress().Add([this](float p) { taskProgress.push_back(p); });
    }
    void TearDown() override { Log::Install(nullptr); }

    std::shared_ptr<ManualTask> Task(const std::string& name) { return std::make_shared<ManualTask>(name, &journal); }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    std::vector<std::string> journal;
    std::vector<float> progress, taskProgress;
    // Declared last and so destroyed first, while the lists its listeners write to still exist.
    TaskQueue queue;
};

TEST_F(TaskQueueTest, RunsTasksInOrderAndWeighsTheirProgress) {
    auto first = Task("first"), second = Task("second");
    queue.Add(first, 1);
    queue.Add(nullptr, 3);  // ignored
    queue.Add(second, 15);
    EXPECT_EQ(2u, queue.Count());
    queue.Start();
    EXPECT_TRUE(queue.IsRunning());
    queue.Start();  // a second Start does nothing
    EXPECT_EQ((std::vector<std::string>{"first start"}), journal);

    first->Progress(0.5f);
    // The weights add up to 1 + 15 = 16, and half of the first task is 0.5 of that.
    EXPECT_FLOAT_EQ(0.5f / 16, queue.Progress());
    first->Done();
    second->Progress(0.5f);
    EXPECT_FLOAT_EQ(0.53125f, queue.Progress());  // (1 + 15 * 0.5) / 16
    // Task progress is passed on unweighted, so both tasks report the same 0.5.
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f}), taskProgress);
    first->Progress(1.0f);  // a finished task is no longer heard
    EXPECT_FLOAT_EQ(0.53125f, queue.Progress());
    second->Done();
    EXPECT_EQ((std::vector<std::string>{"first start", "first done", "second start", "second done", "queue complete"}),
              journal);
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_EQ(0u, queue.Count());
    // One report for each Progress call of a current task. Completing a task adds none.
    EXPECT_EQ(2u, progress.size());
}

TEST_F(TaskQueueTest, AnEmptyQueueCompletesAtOnceAndAQueueIsReusable) {
    queue.Start();
    EXPECT_EQ((std::vector<std::string>{"queue complete"}), journal);
    EXPECT_FALSE(queue.IsRunning());

    auto again = Task("again");
    queue.Add(again, 2);
    queue.Start();
    again->Progress(0.25f);
    // 2 * 0.25 / 2: the earlier run leaves nothing behind in the sums.
    EXPECT_FLOAT_EQ(0.25f, queue.Progress());
}

TEST_F(TaskQueueTest, ATaskAddedWhileRunningRunsLastOutsideTheTotal) {
    auto first = Task("first"), late = Task("late");
    queue.Add(first, 1);
    queue.Start();
    // The total was fixed at Start as 1, so the late task adds to the finished part only: (1 +
    // 0.5) / 1 = 1.5.
    queue.Add(late, 1);
    first->Done();
    late->Progress(0.5f);
    EXPECT_FLOAT_EQ(1.5f, queue.Progress());  // past 1: its weight is not in the total
    late->Done();
    EXPECT_EQ("queue complete", journal.back());
}

TEST_F(TaskQueueTest, AnErrorEmptiesTheQueueSilently) {
    auto first = Task("first"), waiting = Task("waiting");
    queue.Add(first, 1);
    queue.Add(waiting, 1);
    queue.Start();
    first->Failed();
    EXPECT_FALSE(queue.IsRunning());
    // The waiting task is dropped without being started or cancelled.
    EXPECT_EQ(0u, queue.Count());
    EXPECT_TRUE(log->Contains(LogLevel::Info, "OnTaskError"));
    first->Done();  // late news from the failed task changes nothing
    first->Progress(1.0f);
    waiting->Failed();
    EXPECT_EQ((std::vector<std::string>{"first start"}), journal);  // nothing fired, nothing cancelled
    EXPECT_TRUE(progress.empty());
}

TEST_F(TaskQueueTest, CancelStopsOnlyTheCurrentTaskAndNeverCompletes) {
    auto first = Task("first"), second = Task("second");
    queue.Add(first, 1);
    queue.Add(second, 1);
    queue.Cancel();  // never started: nothing happens, the tasks stay
    EXPECT_EQ(2u, queue.Count());
    queue.Start();
    queue.Cancel();
    // The second task was never started, so it gets no cancel either. It is simply removed.
    EXPECT_EQ((std::vector<std::string>{"first start", "first cancel"}), journal);
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_EQ(0u, queue.Count());
    first->Done();
    // The late Done adds no line: after a cancel the queue neither reports the task nor completes.
    EXPECT_EQ(2u, journal.size());
}

TEST_F(TaskQueueTest, ADestroyedQueueIsNoLongerCalled) {
    auto task = Task("task");
    {
        TaskQueue local;
        local.Add(task, 1);
        local.Start();
    }
    task->Progress(0.5f);
    task->Done();
    task->Failed();
    // The task outlives the queue, so the queue's destructor has to take its listeners off. One
    // left behind would call into a destroyed object.
    EXPECT_TRUE(task->OnComplete()->Empty());
    EXPECT_TRUE(task->OnError()->Empty());
}

}  // namespace
}  // namespace cv
