#pragma once
// The bare side of the phase-call benchmarks: behaviours of the project's form (a start and
// four phases, virtual, called through a base pointer), made in a translation unit of their
// own, so the loop that calls them cannot see which override it reaches and must make every
// call. One phase of each counts into PhaseCalls, as the frame's behaviours do; the loop
// makes the calls a frame makes of them: the one phase each overrides, for the live ones.
#include <cstdint>
#include <memory>
#include <vector>

namespace cv::bench {

enum class Phase { FixedUpdate, Update, LateUpdate, OnGUI };

extern int64_t PhaseCalls;

class BareBehaviour {
public:
    virtual ~BareBehaviour();
    virtual void Start();
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnGUI();
    bool Live = true;
};

std::vector<std::unique_ptr<BareBehaviour>> MakeBareBehaviours(int64_t count, Phase counted);

// One frame's calls of the phase the behaviours override (a frame of one fixed step).
inline void RunBarePhase(const std::vector<std::unique_ptr<BareBehaviour>>& behaviours, void (BareBehaviour::*phase)()) {
    for (const auto& b : behaviours)
        if (b->Live) ((*b).*phase)();
}

}  // namespace cv::bench
