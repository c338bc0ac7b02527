#pragma once
// Helpers for tests of the table model: a fresh environment (JSON converter, capturing
// logger, manual clock, scripted random source) and an event tap that tells raised events
// (delivered inside the call) from queued ones (delivered at the next drain).
#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Clock.h"
#include "model/Config.h"
#include "model/EventManager.h"
#include "base/IRandom.h"
#include "model/Model.h"
#include "base/RandomProvider.h"
#include "service/GameConnection.h"
#include "service/JsonConverterService.h"
#include "service/RoomTable.h"
#include "support/CapturingLogger.h"
#include "support/ManualClock.h"
#include "support/TestEvents.h"

namespace cv::test {

// A random source that returns scripted values (clamped into the asked range).
class ScriptedRandom : public IRandom {
public:
    void Push(int32_t value) { _values.push_back(value); }
    int32_t Next() override { return Take(0); }
    int32_t Next(int32_t minValue, int32_t maxValue) override {
        ++Calls;
        LastMax = maxValue;
        int32_t v = Take(minValue);
        if (maxValue <= minValue) return minValue;
        return std::clamp(v, minValue, maxValue - 1);
    }
    double NextDouble() override { return 0.5; }
    int Calls = 0;
    int32_t LastMax = 0;

private:
    int32_t Take(int32_t fallback) {
        if (_values.empty()) return fallback;
        int32_t v = _values.front();
        _values.pop_front();
        return v;
    }
    std::deque<int32_t> _values;
};

// Records the events of some names; raised events arrive inside the call that raised them,
// queued events only when the queue is drained.
class EventTap {
public:
    explicit EventTap(std::initializer_list<std::string_view> names) {
        _processor = std::make_shared<RecordingProcessor>();
        for (auto name : names) EventManager::Instance().Subscribe(_processor, name);
    }
    ~EventTap() { EventManager::Instance().Unsubscribe(_processor); }

    // The events delivered since the last take, without draining the queue: the raised ones.
    std::vector<std::shared_ptr<Event>> TakeRaised() { return Take(); }
    // Drains the queue and returns what it delivered.
    std::vector<std::shared_ptr<Event>> DrainQueued() {
        _seen = _processor->Count();
        EventManager::Instance().ProcessQueue();
        return Take();
    }
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Event>>& events) {
        std::vector<std::string> names;
        for (const auto& e : events) names.emplace_back(e->Name());
        return names;
    }
    std::vector<std::string> RaisedNames() { return Names(TakeRaised()); }
    std::vector<std::string> QueuedNames() { return Names(DrainQueued()); }

private:
    std::vector<std::shared_ptr<Event>> Take() {
        auto all = _processor->Received();
        std::vector<std::shared_ptr<Event>> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(_taken, all.size())),
                                                  all.end());
        _taken = all.size();
        return fresh;
    }
    std::shared_ptr<RecordingProcessor> _processor;
    size_t _taken = 0;
    size_t _seen = 0;
};

// A game connection that records what the model asks of it.
class RecordingConnection : public GameConnection {
public:
    struct Sent {
        uint8_t Code;
        RoomTable Data;
        bool Reliable;
        bool SendAll;
    };
    RecordingConnection() { SetState(ConnectionState::Joined); }
    void Start() override { ++Starts; }
    void Stop() override { ++Stops; }
    void Close() override {}
    int32_t GetScoringMasterId() override { return ScoringMaster; }
    void ClearScoringMaster() override { ScoringMaster = -1; }
    bool IsRoomStateChanged() override { return false; }
    void SyncPlayerProperties() override { ++PropertySyncs; }
    void Notify(uint8_t code, const RoomTable& data, bool reliable, bool sendAll) override {
        SentMessages.push_back({code, data, reliable, sendAll});
    }
    void Service() override {}
    std::vector<Sent> SentWithCode(uint8_t code) const {
        std::vector<Sent> result;
        for (const auto& m : SentMessages)
            if (m.Code == code) result.push_back(m);
        return result;
    }

    int Starts = 0;
    int Stops = 0;
    int PropertySyncs = 0;
    int32_t ScoringMaster = -1;
    std::vector<Sent> SentMessages;
};

// Installs the services a model test needs.
struct ModelEnvironment {
    std::shared_ptr<CapturingLogger> Logger = std::make_shared<CapturingLogger>();
    std::shared_ptr<ManualClock> ClockSource = std::make_shared<ManualClock>();
    std::shared_ptr<ScriptedRandom> Random = std::make_shared<ScriptedRandom>();

    ModelEnvironment() {
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        Config::Instance().SetLog(Logger);
        Clock::Install(ClockSource);
        RandomProvider::Install(Random);
    }
    ~ModelEnvironment() {
        Clock::Install(nullptr);
        RandomProvider::Install(nullptr);
    }
};

}  // namespace cv::test
