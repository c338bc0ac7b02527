#pragma once
// The graphics quality chosen once per installation: about a second after the first table is
// ready, the measured frame rate picks the engine's quality level (0 at 30 frames a second or
// fewer, 1 at 40 or fewer, 2 above), which is applied, kept in the preference
// "QualitySettings" and reported. Once the preference exists, later loads only report it.
// The frame-rate meter runs from the probe's creation, so its reading has settled by then.
// Main thread only.
#include <cstdint>
#include <memory>

#include "engine/runtime/Routine.h"

namespace cv {

class FpsDetector;
class GameObject;
class IAnalytics;
class ILocalSettingsProvider;
class IRoutineRunner;

class QualityProbe {
public:
    static constexpr const char* PreferenceKey = "QualitySettings";
    static constexpr float ProbeDelay = 1.0f;

    // Any of them may be missing: without settings nothing is stored or read, without a
    // runner nothing is probed, without analytics nothing is reported.
    QualityProbe(IRoutineRunner* runner, std::shared_ptr<ILocalSettingsProvider> settings, IAnalytics* analytics);

    // The level for a measured frame rate.
    static int32_t LevelFor(float fps);
    // At the end of a load: reports the stored level, or starts the probe.
    void Run();

private:
    static Routine Probe(std::shared_ptr<ILocalSettingsProvider> settings, IAnalytics* analytics);

    IRoutineRunner* _runner;
    std::shared_ptr<ILocalSettingsProvider> _settings;
    IAnalytics* _analytics;
    std::shared_ptr<FpsDetector> _detector;
};

}  // namespace cv
