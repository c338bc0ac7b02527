/*
 * Drives the frame loop by hand, one Advance at a time, and checks which behaviours, slot hooks,
 * timers and coroutines run, in what order and at what time. Behaviours and coroutines append
 * short strings to a shared list, which the tests compare with the expected sequence. A coroutine
 * is started through a behaviour, runs at once to its first wait and goes on in later frames. Game
 * time follows the steps passed to Advance, so the expected frame numbers can be worked out by
 * hand. Exceptions thrown in callbacks are looked for in a capturing log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/DummyTimer.h"
#include "base/Log.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

// About 0.0167 s, shorter than the fixed step of 0.02 s: the first frame runs no fixed step and
// the second, at 0.033 s, runs one.
constexpr float Frame = 1.0f / 60;

// Records the order of its callbacks into a shared list.
class Recorder : public Behaviour {
public:
    // Not owned. It points at the list of the fixture, and while it is null nothing is recorded.
    std::vector<std::string>* Calls = nullptr;
    std::string Name;
    bool ThrowInUpdate = false;
    int Starts = 0, Updates = 0;

    void Record(const std::string& what) {
        if (Calls) Calls->push_back(Name + "." + what);
    }

protected:
    void Start() override {
        ++Starts;
        Record("Start");
    }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override {
        ++Updates;
        Record("Update");
        // Thrown after counting and recording, so a failed update still shows up in both.
        if (ThrowInUpdate) throw std::runtime_error("update boom");
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnGUI() override { Record("OnGUI"); }
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Install(log); }
    void TearDown() override { Log::Install(nullptr); }

    // Works for a class that isn't a Recorder too, as long as it has public Name and Calls
    // members.
    template <class T = Recorder>
    std::shared_ptr<T> Make(const std::string& name) {
        auto object = GameObject::Create(name);
        auto b = object->AddComponent<T>();
        // Set after the component is added, which is early enough because Start isn't called
        // before the next frame. The local reference to the object ends with this function; tests
        // that keep just a weak_ptr rely on the engine to hold the object until it is destroyed.
        b->Name = name;
        b->Calls = &calls;
        return b;
    }

    Runtime& runtime = Runtime::Instance();
    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    std::vector<std::string> calls;
};

// The wait and the text are taken by value because the coroutine outlives the call that passes
// them as temporaries. The list is reached by pointer and has to outlive the coroutine.
Routine RecordAt(Wait wait, std::vector<std::string>* calls, std::string what) {
    co_yield std::move(wait);
    calls->push_back(std::move(what));
}

TEST_F(RuntimeTest, OneFrameRunsItsPhasesInOrder) {
    auto a = Make("A");
    // Hooked in the reverse of the frame's order: the slots decide, not who came first.
    runtime.Add(FrameSlot::Present, [&](float) { calls.push_back("present"); });
    runtime.Add(FrameSlot::GuiPass, [&](float) { calls.push_back("gui"); });
    runtime.Add(FrameSlot::Render, [&](float) { calls.push_back("render"); });
    runtime.Add(FrameSlot::Physics, [&](float dt) { calls.push_back("physics"); });
    runtime.Add(FrameSlot::NetworkPump, [&](float) { calls.push_back("http"); });
    runtime.Add(FrameSlot::InputPump, [&](float) { calls.push_back("input"); });
    // Started before the routine that waits for the next frame yet resumed after it: the kind of
    // wait decides the place in the frame.
    a->StartRoutine(RecordAt(Wait::EndOfFrame(), &calls, "end of frame"));
    a->StartRoutine(RecordAt(Wait::NextFrame(), &calls, "routine"));
    runtime.Advance(0.025f);  // one fixed step of 0.02 is due
    // Where behaviours and hooks share a phase, the behaviours go first: A.FixedUpdate before
    // "physics", A.OnGUI before "gui". Routines waiting for the next frame resume between Update
    // and LateUpdate.
    std::vector<std::string> expected = {"input",    "http",     "A.Start",      "A.FixedUpdate", "physics",
                                         "A.Update", "routine",  "A.LateUpdate", "render",        "A.OnGUI",
                                         "gui",      "end of frame", "present"};
    EXPECT_EQ(expected, calls);
    EXPECT_EQ(1, runtime.FrameCount());
    EXPECT_EQ(1, runtime.FixedStepCount());
}

TEST_F(RuntimeTest, FixedStepsKeepPaceWithTheFrames) {
    int steps = 0;
    runtime.Add(FrameSlot::Physics, [&](float dt) {
        // The hook gets the length of the fixed step, not that of the frame.
        EXPECT_FLOAT_EQ(0.02f, dt);
        ++steps;
    });
    // Time left over carries into the next frame: after two frames 0.0333 s have passed, one step
    // is taken and 0.0133 s remain. Dropping that remainder would lose steps over the second.
    for (int i = 0; i < 60; ++i) runtime.Advance(Frame);
    EXPECT_EQ(50, steps);  // one second of 0.02 s steps
    runtime.Advance(2.0f);  // a long frame is capped
    // The frame of 2 s counts as a third of a second, which keeps one long stall from setting off
    // 100 fixed steps.
    EXPECT_NEAR(1.0 + 1.0 / 3.0, runtime.Time(), 1e-5);
}

TEST_F(RuntimeTest, FailuresAreContainedAtTheirPhase) {
    auto bad = Make("Bad");
    bad->ThrowInUpdate = true;
    // Made after the failing one, so its update comes later in the same phase and would be lost if
    // the exception got out of the loop.
    auto good = Make("Good");
    runtime.Add(FrameSlot::NetworkPump, [](float) { throw std::runtime_error("pump boom"); });
    runtime.Advance(Frame);
    // The second frame shows that a behaviour that threw is still called, and that a failing pump
    // doesn't stop later frames.
    runtime.Advance(Frame);
    EXPECT_EQ(2, good->Updates);
    EXPECT_EQ(2, bad->Updates);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Update of 'Bad' failed update boom"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Network pump failed pump boom"));
}

TEST_F(RuntimeTest, BehavioursStartOnceBeforeTheirFirstUpdateAndOnlyWhileLive) {
    auto a = Make("A");
    // Disabled before the first frame, so Start is put off until it is enabled and not skipped for
    // good.
    a->SetEnabled(false);
    runtime.Advance(Frame);
    EXPECT_EQ(0, a->Starts);
    a->SetEnabled(true);
    runtime.Advance(Frame);
    runtime.Advance(Frame);
    EXPECT_EQ(1, a->Starts);
    // Three frames have passed, but the first found it disabled.
    EXPECT_EQ(2, a->Updates);
    a->GetGameObject()->SetActive(false);
    runtime.Advance(Frame);
    EXPECT_EQ(2, a->Updates);
}

TEST_F(RuntimeTest, TwentyMillisecondTimerFiresOnTheFirstFrameItIsDueAtMostOnceAFrame) {
    std::vector<int64_t> firedAt;
    // The callback notes the frame number, so two firings in one frame would appear as a repeated
    // number.
    auto timer = DummyTimer::CreateAndStart([&] { firedAt.push_back(runtime.FrameCount()); }, 20, false);
    for (int i = 0; i < 8; ++i) runtime.Advance(Frame);
    // 20 ms have passed at frame 2 (33 ms); the overshoot is dropped, so every second frame.
    EXPECT_EQ((std::vector<int64_t>{2, 4, 6, 8}), firedAt);
    firedAt.clear();
    // Restarts the same timer with the new interval. A frame of 16.7 ms holds 16 whole intervals,
    // and still it fires once.
    timer->StartTimer(1);  // shorter than a frame: once every frame
    for (int i = 0; i < 3; ++i) runtime.Advance(Frame);
    EXPECT_EQ((std::vector<int64_t>{9, 10, 11}), firedAt);
    // The callback refers to local variables, so the timer is ended before they go out of scope.
    timer->Dispose();
}

// Notes the game time after each of its two waits. Both pointers must stay valid until the routine
// is done, as it resumes long after the starting call has returned.
Routine EndOfFrameThenOneSecond(Runtime* runtime, std::vector<double>* resumedAt) {
    co_yield Wait::EndOfFrame();
    resumedAt->push_back(runtime->Time());
    co_yield Wait::Seconds(1.0f);
    resumedAt->push_back(runtime->Time());
}

TEST_F(RuntimeTest, RoutineWaitsForTheEndOfTheFrameThenOneSecond) {
    auto a = Make("A");
    std::vector<double> resumedAt;
    runtime.Advance(Frame);
    auto handle = a->StartRoutine(EndOfFrameThenOneSecond(&runtime, &resumedAt));
    EXPECT_TRUE(resumedAt.empty());
    // One second takes about 60 frames. The limit of 70 leaves some room and ends the loop if the
    // routine never finishes.
    for (int i = 0; i < 70 && !handle.IsDone(); ++i) runtime.Advance(Frame);
    ASSERT_EQ(2u, resumedAt.size());
    EXPECT_NEAR(2.0 * Frame, resumedAt[0], 1e-6);  // the end of the frame after it was started
    EXPECT_GE(resumedAt[1], resumedAt[0] + 1.0);
    // The wait ends on the first frame at or after the full second, so it can overrun by less than
    // one frame.
    EXPECT_LT(resumedAt[1], resumedAt[0] + 1.0 + Frame);
}

// Passes through one wait of each kind and notes the frame number after it, or the number of fixed
// steps after the wait for one. The flag and the other routine are controlled from the test, which
// so decides when the last two waits end.
Routine Steps(Runtime* runtime, std::vector<std::string>* calls, RoutineHandle other, bool* flag) {
    calls->push_back("begin " + std::to_string(runtime->FrameCount()));
    co_yield nullptr;
    calls->push_back("next " + std::to_string(runtime->FrameCount()));
    co_yield Wait::FixedStep();
    calls->push_back("fixed " + std::to_string(runtime->FixedStepCount()));
    co_yield Wait::Until([flag] { return *flag; });
    calls->push_back("until " + std::to_string(runtime->FrameCount()));
    co_yield Wait::For(other);
    calls->push_back("for " + std::to_string(runtime->FrameCount()));
}

// Has no end of its own, so a routine waiting for it goes on only when it is stopped.
Routine Forever() {
    while (true) co_yield nullptr;
}

TEST_F(RuntimeTest, RoutinesResumeAsTheirWaitsSay) {
    auto a = Make("A");
    bool flag = false;
    auto other = a->StartRoutine(Forever());
    auto steps = a->StartRoutine(Steps(&runtime, &calls, other, &flag));
    EXPECT_EQ((std::vector<std::string>{"begin 0"}), calls);  // runs at once up to its first wait
    runtime.Advance(Frame);  // next frame
    runtime.Advance(Frame);  // first fixed step (frame 2 reaches 0.033 s)
    // A frame with the flag still false: the condition must hold the routine back here.
    runtime.Advance(Frame);
    flag = true;
    runtime.Advance(Frame);  // the condition holds
    // Frame 5 passes while the other routine is still running, so the last wait has to last
    // through it. Stopping that routine afterwards gives "for 6" and not "for 5".
    runtime.Advance(Frame);
    other.Stop();
    runtime.Advance(Frame);
    std::vector<std::string> expected = {"begin 0", "next 1", "fixed 1", "until 4", "for 6"};
    // The behaviour writes to the same list, but its entries hold a dot, as in "A.Update", and
    // those of the routine don't.
    std::vector<std::string> routineCalls;
    for (const auto& c : calls)
        if (c.find('.') == std::string::npos) routineCalls.push_back(c);
    EXPECT_EQ(expected, routineCalls);
    EXPECT_TRUE(steps.IsDone());
}

// The wait comes first so that the exception is thrown while a frame resumes the routine and not
// inside StartRoutine.
Routine Throws(int* resumed) {
    co_yield nullptr;
    ++*resumed;
    throw std::runtime_error("routine boom");
}

// Counts before it waits, so the count is already 1 when StartRoutine returns.
Routine Counts(int* count) {
    while (true) {
        ++*count;
        co_yield nullptr;
    }
}

TEST_F(RuntimeTest, ThrowingRoutineIsLoggedAndEndedTheOthersGoOn) {
    auto a = Make("A");
    int resumed = 0, count = 0;
    auto bad = a->StartRoutine(Throws(&resumed));
    auto good = a->StartRoutine(Counts(&count));
    runtime.Advance(Frame);
    runtime.Advance(Frame);
    EXPECT_TRUE(bad.IsDone());
    EXPECT_EQ(1, resumed);
    // One from the start and one from each of the two frames: the failure of the routine started
    // earlier cost this one nothing.
    EXPECT_EQ(3, count);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "A routine of 'A' failed routine boom"));
}

TEST_F(RuntimeTest, RoutinesEndWithTheirObjectButNotWhenTheBehaviourIsDisabled) {
    auto a = Make("A");
    int count = 0;
    auto routine = a->StartRoutine(Counts(&count));
    a->SetEnabled(false);
    runtime.Advance(Frame);
    // One from the start and one from the frame that ran with the behaviour disabled.
    EXPECT_EQ(2, count);
    a->GetGameObject()->SetActive(false);
    runtime.Advance(Frame);
    // An inactive object ends its routines for good. Making the object active again below doesn't
    // revive this one; a new one has to be started.
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(2, count);

    auto refused = a->StartRoutine(Counts(&count));  // the object is inactive
    // A refused start still gives a usable handle, one that is done from the outset.
    EXPECT_TRUE(refused.IsDone());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Routine couldn't be started"));

    a->GetGameObject()->SetActive(true);
    auto again = a->StartRoutine(Counts(&count));
    // The removal is carried out at the end of the frame, so the routine is checked after another
    // Advance.
    Scene::Current().Destroy(a->GetGameObject());
    runtime.Advance(Frame);
    EXPECT_TRUE(again.IsDone());
}

// The handle is reached by pointer because it doesn't exist yet when the routine is created. The
// first part runs inside StartRoutine, before the result is assigned, so the handle may be used
// only after the first wait.
Routine StopsItself(RoutineHandle* self, int* after) {
    co_yield nullptr;
    // Stop doesn't cut off the code that is running. The routine goes on to its next co_yield and
    // isn't resumed from there, so `after` stays 0.
    self->Stop();
    co_yield nullptr;
    ++*after;
}

TEST_F(RuntimeTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    auto a = Make("A");
    int after = 0;
    RoutineHandle handle;
    handle = a->StartRoutine(StopsItself(&handle, &after));
    for (int i = 0; i < 3; ++i) runtime.Advance(Frame);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(0, after);
}

TEST_F(RuntimeTest, DestroyFromUpdateWaitsForTheEndOfTheFrame) {
    class SelfDestroyer : public Recorder {
    protected:
        void Update() override {
            // The base class counts and records the update first, so the call shows up even though
            // the object is on its way out.
            Recorder::Update();
            Scene::Current().Destroy(GetGameObject());
        }
    };
    auto a = Make<SelfDestroyer>("Doomed");
    auto b = Make("After");
    runtime.Advance(Frame);
    // The shared_ptr held by the test keeps the component itself alive, so it can still be asked
    // after its object is gone.
    EXPECT_TRUE(a->IsDestroyed());
    // It still had its late update and GUI pass in the frame it asked to go.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Doomed.OnGUI"), calls.end());
    runtime.Advance(Frame);
    EXPECT_EQ(1, a->Updates);
    EXPECT_EQ(2, b->Updates);
}

TEST_F(RuntimeTest, BehaviourThatLeavesDuringAPhaseIsNeverCalledAgain) {
    // The first one destroys the objects of the two after it at once, in its update.
    class Destroyer : public Recorder {
    public:
        // Plain pointers, which dangle once the objects are destroyed; Update therefore clears the
        // list after using it once.
        std::vector<GameObject*> Victims;

    protected:
        void Update() override {
            Recorder::Update();
            for (auto* victim : Victims) Scene::Current().DestroyImmediate(victim);
            Victims.clear();
        }
    };
    auto first = Make<Destroyer>("First");
    // Held weakly so that the test doesn't keep them alive; expired() can then show that they are
    // gone once the frame is over.
    std::weak_ptr<Recorder> second = Make("Second");
    std::weak_ptr<Recorder> third = Make("Third");
    auto fourth = Make("Fourth");
    // The pointers from lock() are temporaries that end with this statement, so they don't prolong
    // the lives of the two behaviours.
    first->Victims = {second.lock()->GetGameObject(), third.lock()->GetGameObject()};
    runtime.Advance(Frame);
    EXPECT_TRUE(second.expired());
    EXPECT_TRUE(third.expired());
    // Behaviours made after the close-up keep the order of registration.
    auto fifth = Make("Fifth");
    // Drops the calls of the frame in which the two were destroyed, leaving just the order of the
    // next one.
    calls.clear();
    runtime.Advance(Frame);
    std::vector<std::string> updates;
    for (const auto& call : calls)
        if (call.ends_with(".Update")) updates.push_back(call);
    EXPECT_EQ((std::vector<std::string>{"First.Update", "Fourth.Update", "Fifth.Update"}), updates);
    // Updated in both frames: the removal of the two before it, in the middle of the phase,
    // neither skipped it nor called it twice.
    EXPECT_EQ(2, fourth->Updates);
}

TEST_F(RuntimeTest, BehavioursMadeAndDestroyedBetweenFramesKeepTheirOrder) {
    std::vector<std::shared_ptr<Recorder>> kept;
    for (int round = 0; round < 3; ++round) {
        kept.push_back(Make("Kept" + std::to_string(round)));
        // Twelve behaviours in all come and go between the kept ones before a frame has run, so
        // the gaps they leave must not disturb the order of the rest.
        for (int i = 0; i < 4; ++i) Scene::Current().DestroyImmediate(Make("Gone")->GetGameObject());
    }
    runtime.Advance(Frame);
    // All Starts come before the first Update. No FixedUpdate stands between them, because a
    // single frame of 1/60 s is too short for a fixed step, and "Gone" doesn't appear at all.
    EXPECT_EQ((std::vector<std::string>{"Kept0.Start", "Kept1.Start", "Kept2.Start", "Kept0.Update", "Kept1.Update",
                                        "Kept2.Update"}),
              std::vector<std::string>(calls.begin(), calls.begin() + 6));
}

// Each phase visits the live behaviours that take part in it: one that does not override a
// phase is left out of it after its first call, one may step out of a phase and back in
// (then called after those that stayed), and one disabled and enabled again comes back.
TEST_F(RuntimeTest, APhaseVisitsOnlyTheLiveBehavioursThatTakePartInIt) {
    // Derives from Behaviour directly, since Recorder overrides the other phases too and would add
    // its own entries to the list.
    class UpdateOnly : public Behaviour {
    public:
        int FixedSteps = 0, Updates = 0;
        std::vector<std::string>* Calls = nullptr;
        std::string Name;
        void StepOutOfUpdate(bool out) { SetTakesPart(BehaviourPhase::Update, !out); }

    protected:
        void Update() override {
            ++Updates;
            Calls->push_back(Name + ".Update");
        }
    };
    auto a = Make<UpdateOnly>("A");
    auto b = Make<UpdateOnly>("B");
    auto c = Make<UpdateOnly>("C");
    runtime.Advance(Frame);
    EXPECT_EQ((std::vector<std::string>{"A.Update", "B.Update", "C.Update"}), calls);

    // A change to make between two frames and the updates expected in the frame that follows.
    struct Case {
        const char* What;
        std::function<void()> Change;
        std::vector<std::string> Updates;
    };
    // The rows build on one another: each starts with the order and states left by the one before,
    // so they can't be reordered or run alone.
    const Case cases[] = {
        {"A steps out", [&] { a->StepOutOfUpdate(true); }, {"B.Update", "C.Update"}},
        {"A back in, after the others", [&] { a->StepOutOfUpdate(false); }, {"B.Update", "C.Update", "A.Update"}},
        {"B disabled", [&] { b->SetEnabled(false); }, {"C.Update", "A.Update"}},
        {"B's object inactive, B enabled", [&] {
             // The object is switched off before the behaviour is enabled, so enabling it alone
             // must not bring it back; the next row does that.
             b->GetGameObject()->SetActive(false);
             b->SetEnabled(true);
         }, {"C.Update", "A.Update"}},
        {"B's object active again", [&] { b->GetGameObject()->SetActive(true); }, {"C.Update", "A.Update", "B.Update"}},
        {"stepping out twice and in once", [&] {
             // Stepping out is a state and not a count: a single step in undoes both steps out. C
             // then goes behind the others, turning C, A, B into A, B, C.
             c->StepOutOfUpdate(true);
             c->StepOutOfUpdate(true);
             c->StepOutOfUpdate(false);
         }, {"A.Update", "B.Update", "C.Update"}},
    };
    // Inside the loop `c` is the case and hides the behaviour of that name; the lambdas above
    // still refer to the behaviour.
    for (const auto& c : cases) {
        c.Change();
        calls.clear();
        runtime.Advance(Frame);
        EXPECT_EQ(c.Updates, calls) << c.What;
    }
}

}  // namespace
}  // namespace cv
