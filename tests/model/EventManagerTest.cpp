/*
 * Exercises the process-wide event bus: what it accepts, how Raise delivers at once while Queue
 * holds events until ProcessQueue, and how failures and re-entrant calls are contained. Processors
 * are registered under an event name, and an event reaches them through that name alone. Because
 * the bus is shared, the fixture empties it and installs a capturing log around each test.
 * Recording processors then show what was delivered and the log shows what the bus reported. The
 * last test runs the same traffic from several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "model/Config.h"
#include "model/events/EventManager.h"
#include "support/CapturingLogger.h"
#include "support/TestEvents.h"

namespace cv {
namespace {

using test::CapturingLogger;
using test::NamedEvent;
using test::RecordingProcessor;

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().SetLog(log);
        EventManager::Instance().Clear();
    }
    // The test body's locals are already destroyed here, and some handlers capture them by
    // reference. Clearing the bus drops those handlers before a later test could raise an event
    // into them.
    void TearDown() override {
        EventManager::Instance().Clear();
        Config::Instance().SetLog(nullptr);
    }
    EventManager& bus = EventManager::Instance();
    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
};

TEST_F(EventManagerTest, SecondConstructionFails) {
    try {
        // The fixture has already called Instance(), so the one permitted object exists and this
        // constructor has to throw.
        EventManager second;
        FAIL() << "constructed twice";
    } catch (const ApplicationException& e) {
        EXPECT_STREQ("Event manager already initialized", e.what());
    }
}

TEST_F(EventManagerTest, SubscribeRefusesNullEmptyAndDuplicates) {
    auto p = std::make_shared<RecordingProcessor>();
    EXPECT_FALSE(bus.Subscribe(nullptr, "A"));
    EXPECT_FALSE(bus.Subscribe(p, ""));
    EXPECT_FALSE(bus.Queue(std::make_shared<NamedEvent>("")));
    EXPECT_TRUE(bus.Subscribe(p, "A"));
    // A duplicate is the same processor under the same name. The next line shows that one
    // processor may still sit under two names.
    EXPECT_FALSE(bus.Subscribe(p, "A"));
    EXPECT_TRUE(bus.Subscribe(p, "B"));
    EXPECT_TRUE(bus.Raise(std::make_shared<NamedEvent>("A")));
    EXPECT_TRUE(bus.Raise(std::make_shared<NamedEvent>("B")));
    // "A" appears once, so the refused second subscription did not add a second delivery.
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), p->Names());
    EXPECT_FALSE(bus.Raise(nullptr));
    EXPECT_FALSE(bus.Queue(nullptr));
}

TEST_F(EventManagerTest, RaiseOfUnknownNameLogsAndReturnsFalse) {
    EXPECT_FALSE(bus.Raise(std::make_shared<NamedEvent>("Nobody")));
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Event processor not found. Event: 'Nobody'"));

    // A known name with an empty list is raised silently.
    auto p = std::make_shared<RecordingProcessor>();
    bus.Subscribe(p, "Known");
    bus.Unsubscribe(p);
    // Subscribing and unsubscribing may log too, so the log is emptied to leave only what Raise
    // writes.
    log->Clear();
    EXPECT_TRUE(bus.Raise(std::make_shared<NamedEvent>("Known")));
    EXPECT_TRUE(log->Lines().empty());
}

// The name is checked when the event is queued, not when the queue is drained, so the caller
// learns of an unknown name from the return value.
TEST_F(EventManagerTest, QueueNeedsAKnownName) {
    EXPECT_FALSE(bus.Queue(std::make_shared<NamedEvent>("Never")));
    auto p = std::make_shared<RecordingProcessor>();
    bus.Subscribe(p, "Gone");
    EXPECT_TRUE(bus.Unsubscribe(p, "Gone"));
    // The name stays in the table: the event is queued and delivered to nobody.
    EXPECT_TRUE(bus.Queue(std::make_shared<NamedEvent>("Gone")));
    EXPECT_TRUE(bus.ProcessQueue());
    EXPECT_EQ(0u, p->Count());
}

TEST_F(EventManagerTest, FailingProcessorIsLoggedAndOthersRun) {
    auto first = std::make_shared<RecordingProcessor>();
    // The failing processor stands between two good ones, so the count on the third shows that the
    // loop went on after the exception.
    auto failing = std::make_shared<RecordingProcessor>([](const auto&) { throw std::runtime_error("boom"); });
    auto third = std::make_shared<RecordingProcessor>();
    bus.Subscribe(first, "E");
    bus.Subscribe(failing, "E");
    bus.Subscribe(third, "E");
    // Raise still returns true: the result tells whether the name was known, not whether every
    // processor succeeded.
    EXPECT_TRUE(bus.Raise(std::make_shared<NamedEvent>("E")));
    EXPECT_EQ(1u, first->Count());
    EXPECT_EQ(1u, third->Count());
    auto errors = log->Texts(LogLevel::Error);
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ("Event failed to process. Event: 'E' Processor: 'RecordingProcessor' Error: boom", errors[0]);
}

TEST_F(EventManagerTest, TypedProcessorRejectsOtherEventTypes) {
    // It shares the name "E" with the integer event but carries a string, so the lookup by name
    // hands it to a processor that cannot take it.
    struct TextEvent : EventOf<std::string> {
        TextEvent() : EventOf<std::string>("x") {}
        std::string_view Name() const override { return "E"; }
    };
    struct IntProcessor : TypedEventProcessor<int> {
        int seen = 0;
        bool ProcessTyped(const std::shared_ptr<EventOf<int>>& e) override {
            // The -1 marks a null event, which keeps it apart from both the initial 0 and the 42
            // sent below.
            seen = e ? e->Args() : -1;
            return true;
        }
    };
    auto p = std::make_shared<IntProcessor>();
    bus.Subscribe(p, "E");
    bus.Raise(std::make_shared<NamedEvent>("E", 42));
    EXPECT_EQ(42, p->seen);
    bus.Raise(std::make_shared<TextEvent>());
    // The value is still 42, so ProcessTyped was not entered for the string event; the mismatch
    // shows up only as a logged error.
    EXPECT_EQ(42, p->seen);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Processor: 'IntProcessor'"));
    // A null event is not treated as a type mismatch: it is passed on to ProcessTyped, which sets
    // -1.
    EXPECT_TRUE(p->Process(nullptr));
    EXPECT_EQ(-1, p->seen);
}

TEST_F(EventManagerTest, SelfUnsubscribeDuringDispatch) {
    std::shared_ptr<RecordingProcessor> self;
    // The lambda captures the variable by reference, so it sees the pointer assigned on this same
    // line and does not keep its own processor alive through a cycle.
    self = std::make_shared<RecordingProcessor>([&](const auto&) { EventManager::Instance().Unsubscribe(self); });
    auto after = std::make_shared<RecordingProcessor>();
    bus.Subscribe(self, "E");
    bus.Subscribe(after, "E");
    bus.Raise(std::make_shared<NamedEvent>("E"));
    bus.Raise(std::make_shared<NamedEvent>("E"));
    EXPECT_EQ(1u, self->Count());
    // The first event reaches both processors even though the first one leaves the list during
    // dispatch. The second event reaches only the one that stayed, hence counts of 1 and 2.
    EXPECT_EQ(2u, after->Count());
}

TEST_F(EventManagerTest, QueueOrderAndEventsQueuedDuringDrain) {
    auto p = std::make_shared<RecordingProcessor>([](const std::shared_ptr<Event>& e) {
        if (e->Name() == "A") EventManager::Instance().Queue(std::make_shared<NamedEvent>("Later"));
    });
    // "Later" must be subscribed as well, or the Queue call inside the handler would be refused.
    for (auto name : {"A", "B", "C", "Later"}) bus.Subscribe(p, name);
    bus.Queue(std::make_shared<NamedEvent>("A"));
    bus.Queue(std::make_shared<NamedEvent>("B"));
    bus.Queue(std::make_shared<NamedEvent>("C"));
    bus.ProcessQueue();
    // Handling "A" queues "Later" in the middle of the drain, yet this drain ends with "C". An
    // event queued by a handler waits for the next ProcessQueue, so a handler that requeues cannot
    // keep one drain running forever.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), p->Names());
    bus.ProcessQueue();
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C", "Later"}), p->Names());
}

TEST_F(EventManagerTest, UnsubscribeByName) {
    auto p = std::make_shared<RecordingProcessor>();
    auto other = std::make_shared<RecordingProcessor>();
    bus.Subscribe(other, "Known");
    EXPECT_FALSE(bus.Unsubscribe(p, "Unknown"));
    EXPECT_FALSE(log->ContainsAny("successfully removed"));
    EXPECT_FALSE(bus.Unsubscribe(p, "Known"));
    EXPECT_TRUE(log->Contains(LogLevel::Debug,
                              "Event processor successfully removed. Event: 'Known' Processor: RecordingProcessor"));
    EXPECT_FALSE(bus.Unsubscribe(nullptr));
    EXPECT_FALSE(bus.Unsubscribe(p, ""));
}

// Clear forgets the names, so the same event is refused afterwards, and it also discards the event
// already waiting.
TEST_F(EventManagerTest, ClearDropsNamesAndQueue) {
    auto p = std::make_shared<RecordingProcessor>();
    bus.Subscribe(p, "E");
    bus.Queue(std::make_shared<NamedEvent>("E"));
    bus.Clear();
    EXPECT_FALSE(bus.Queue(std::make_shared<NamedEvent>("E")));
    bus.ProcessQueue();
    EXPECT_EQ(0u, p->Count());
}

// A processor whose last owner is the bus may take its helpers off the bus as it goes, as the
// shell's manager does: the clear lets it, instead of holding the lock it needs.
TEST_F(EventManagerTest, ClearLetsAProcessorUnsubscribeAsItGoes) {
    struct Owner : RecordingProcessor {
        std::shared_ptr<RecordingProcessor> helper = std::make_shared<RecordingProcessor>();
        ~Owner() override { EventManager::Instance().Unsubscribe(helper); }
    };
    auto owner = std::make_shared<Owner>();
    bus.Subscribe(owner, "E");
    bus.Subscribe(owner->helper, "F");
    // From here the bus holds the last reference, so the destructor runs inside Clear and calls
    // back into the bus on the same thread.
    owner.reset();
    bus.Clear();
    EXPECT_FALSE(bus.Queue(std::make_shared<NamedEvent>("E")));
}

// Several threads queue and raise while the main thread drains and subscribers come and go:
// nothing deadlocks, and every queued event is delivered exactly once.
TEST_F(EventManagerTest, ConcurrentQueueRaiseDrainAndSubscriptions) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    std::mutex seenLock;
    // A multiset keeps repeated values, so a double delivery would be visible; a plain set would
    // hide it.
    std::multiset<int> seen;
    std::atomic<int> raisedSeen{0};
    auto counter = std::make_shared<RecordingProcessor>([&](const std::shared_ptr<Event>& e) {
        auto typed = std::static_pointer_cast<NamedEvent>(e);
        std::lock_guard lock(seenLock);
        seen.insert(typed->Args());
    });
    // Raise runs handlers on the calling thread, so the four workers may enter this one together
    // and the counter has to be atomic.
    auto raisedCounter = std::make_shared<RecordingProcessor>([&](const auto&) { raisedSeen++; });
    bus.Subscribe(counter, "Queued");
    bus.Subscribe(raisedCounter, "Raised");

    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Each value is unique: thread 2 at step 5 sends 2 * 2000 + 5 = 4005. Queue cannot
                // fail here because "Queued" stays a known name throughout.
                EXPECT_TRUE(EventManager::Instance().Queue(std::make_shared<NamedEvent>("Queued", t * kPerThread + i)));
                if (i % 4 == 0) EventManager::Instance().Raise(std::make_shared<NamedEvent>("Raised"));
                if (i % 50 == 0) {
                    // The short-lived subscriber changes the "Queued" list while the main thread
                    // may be delivering from it.
                    auto transient = std::make_shared<RecordingProcessor>();
                    EventManager::Instance().Subscribe(transient, "Queued");
                    EventManager::Instance().Unsubscribe(transient, "Queued");
                }
            }
            running--;
        });
    }
    // A subscriber that adds and removes itself from the main thread, during the drains.
    auto churn = std::make_shared<RecordingProcessor>();
    while (running.load() > 0) {
        bus.Subscribe(churn, "Raised");
        bus.ProcessQueue();
        bus.Unsubscribe(churn);
    }
    for (auto& thread : threads) thread.join();
    // Workers may have queued events after the last drain in the loop, so one more drain after the
    // joins collects them.
    bus.ProcessQueue();

    ASSERT_EQ(static_cast<size_t>(kThreads * kPerThread), seen.size());
    for (int v = 0; v < kThreads * kPerThread; ++v) ASSERT_EQ(1u, seen.count(v)) << v;
    // Each thread raises on every fourth step, 500 times in 2000, which makes 2000 in all, or 8000
    // / 4.
    EXPECT_EQ(kThreads * kPerThread / 4, raisedSeen.load());
}

}  // namespace
}  // namespace cv
