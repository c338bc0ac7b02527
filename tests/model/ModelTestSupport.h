/*
 * Swaps the process-wide services behind the model for test doubles and keeps handles to them, so
 * a test can steer time and chance and read the log. Building a ModelEnvironment installs the
 * doubles, so it has to exist before the model is used and live as long as the test. The
 * connection double is not installed here: a fixture creates one, hands it to the model and later
 * reads what was recorded.
 */
#pragma once
// Helpers for tests of the table model: a fresh environment (JSON converter, capturing
// logger, manual clock, scripted random source); the event tap is in support/TestEvents.h.
#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Clock.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "base/IRandom.h"
#include "model/Model.h"
#include "base/RandomProvider.h"
#include "service/connection/GameConnection.h"
#include "service/json/JsonConverterService.h"
#include "service/connection/RoomTable.h"
#include "support/CapturingLogger.h"
#include "support/ManualClock.h"
#include "support/TestEvents.h"

namespace cv::test {

// A random source that returns scripted values (clamped into the asked range).
class ScriptedRandom : public IRandom {
public:
    void Push(int32_t value) { _values.push_back(value); }
    int32_t Next() override { return Take(0); }
    // The upper bound is exclusive: with 9 pushed, a call for 0 to 6 returns 5. An empty range
    // still consumes a scripted value, and it returns before the clamp, whose bounds must not be
    // reversed.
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
    // Values come out in the order they were pushed. Once the script is empty, the ranged call
    // yields its minimum and the plain one 0.
    int32_t Take(int32_t fallback) {
        if (_values.empty()) return fallback;
        int32_t v = _values.front();
        _values.pop_front();
        return v;
    }
    std::deque<int32_t> _values;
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
    // Starts out joined, so a test need not go through connecting first.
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
    // Stands for nobody at -1; tests write the field directly.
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
    // Only the clock and the random source are taken out; the converter and the logger stay in
    // Config until they are replaced.
    ~ModelEnvironment() {
        Clock::Install(nullptr);
        RandomProvider::Install(nullptr);
    }
};

}  // namespace cv::test
