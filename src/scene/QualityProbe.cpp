/*
 * Turns one frame-rate reading into a lasting quality level. The constructor finds or makes the
 * meter, and Run takes one of two paths: report the stored level, or start the Probe coroutine,
 * which writes the preference that sends later runs down the first path.
 */
#include "scene/QualityProbe.h"

#include <string>

#include "base/Format.h"
#include "base/Log.h"
#include "base/ParseUnsigned.h"
#include "core/IAnalytics.h"
#include "core/IRoutineRunner.h"
#include "core/screen/FpsDetector.h"
#include "core/settings/ILocalSettingsProvider.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace cv {

QualityProbe::QualityProbe(IRoutineRunner* runner, std::shared_ptr<ILocalSettingsProvider> settings,
                           IAnalytics* analytics)
    : _runner(runner), _settings(std::move(settings)), _analytics(analytics) {
    _detector = Scene::Current().FindObjectOfType<FpsDetector>(true);
    if (!_detector) {
        auto object = GameObject::Create("FpsDetector");
        // The object outlives the scene it was made in, so a later probe can find this meter
        // instead of adding another.
        object->SetSurvivesSceneLoad(true);
        _detector = object->AddComponent<FpsDetector>();
    }
}

int32_t QualityProbe::LevelFor(float fps) {
    // Both bounds are inclusive: 30 gives 0, 30.5 gives 1, 40 gives 1 and 41 gives 2.
    if (fps <= 30) return 0;
    if (fps <= 40) return 1;
    return 2;
}

void QualityProbe::Run() {
    std::string stored = _settings ? _settings->GetString(PreferenceKey) : std::string();
    if (!stored.empty()) {
        unsigned long level = 0;
        // A value that is rejected stays stored and ends the run, so it does not lead to a new
        // measurement.
        if (!ParseUnsigned(stored.c_str(), QualitySettings::LevelCount - 1, level)) {
            Log::Warn(Format("The stored quality level '{0}' is not one of the engine's; it is not reported", stored));
            return;
        }
        if (_analytics) _analytics->SendQualitySettings(static_cast<int32_t>(level), false);
        return;
    }
    if (_analytics) _analytics->GetTimer(false, "Scene", std::string());
    if (_runner) _runner->StartCoroutine(Probe(_settings, _analytics));
}

// Holds what it needs itself: the scene may be gone by the time it resumes.
Routine QualityProbe::Probe(std::shared_ptr<ILocalSettingsProvider> settings, IAnalytics* analytics) {
    co_yield Wait::Seconds(ProbeDelay);
    int32_t level = LevelFor(FpsDetector::GetFps());
    QualitySettings::SetQualityLevel(level);
    if (settings) settings->SetString(PreferenceKey, std::to_string(level));
    if (analytics) analytics->SendQualitySettings(QualitySettings::GetQualityLevel(), true);
}

}  // namespace cv
