/*
 * Makes behaviours of which one chosen phase adds to a shared counter and the others do nothing.
 * MakeBareBehaviours turns the runtime phase into a template argument once, so the calls
 * themselves never test which phase counts.
 */
#include "BarePhaseCalls.h"

namespace cv::bench {

// Not atomic, so the counting phases must run on one thread at a time.
int64_t PhaseCalls = 0;

BareBehaviour::~BareBehaviour() = default;
void BareBehaviour::Start() {}
void BareBehaviour::FixedUpdate() {}
void BareBehaviour::Update() {}
void BareBehaviour::LateUpdate() {}
void BareBehaviour::OnGUI() {}

namespace {
// The test is settled at compile time: in Counted<Phase::Update> only Update increments, and the
// other three bodies are empty.
template <Phase P>
class Counted final : public BareBehaviour {
public:
    void FixedUpdate() override {
        if constexpr (P == Phase::FixedUpdate) ++PhaseCalls;
    }
    void Update() override {
        if constexpr (P == Phase::Update) ++PhaseCalls;
    }
    void LateUpdate() override {
        if constexpr (P == Phase::LateUpdate) ++PhaseCalls;
    }
    void OnGUI() override {
        if constexpr (P == Phase::OnGUI) ++PhaseCalls;
    }
};

template <Phase P>
void Make(std::vector<std::unique_ptr<BareBehaviour>>& made, int64_t count) {
    for (int64_t i = 0; i < count; ++i) made.push_back(std::make_unique<Counted<P>>());
}
}  // namespace

// The caller owns the behaviours; a count of zero or less gives an empty vector.
std::vector<std::unique_ptr<BareBehaviour>> MakeBareBehaviours(int64_t count, Phase counted) {
    std::vector<std::unique_ptr<BareBehaviour>> made;
    switch (counted) {
        case Phase::FixedUpdate: Make<Phase::FixedUpdate>(made, count); break;
        case Phase::Update: Make<Phase::Update>(made, count); break;
        case Phase::LateUpdate: Make<Phase::LateUpdate>(made, count); break;
        case Phase::OnGUI: Make<Phase::OnGUI>(made, count); break;
    }
    return made;
}

}  // namespace cv::bench
