#pragma once
// A small on-screen read-out for debugging: whether the current player is the room's
// master. No start-up path creates it.
#include <memory>
#include <string>

#include "engine/runtime/Behaviour.h"

namespace cv {

class Model;

class DebugMetrics final : public Behaviour {
public:
    struct Rect {
        float X = 0, Y = 0, Width = 0, Height = 0;
    };

    // A read-out on a new object named "DebugMetrics".
    static std::shared_ptr<DebugMetrics> Create(Model* model);
    void Initialize(Model* model);

    const std::string& Text() const { return _metrics; }
    const Rect& MetricsRect() const { return _metricsRect; }

protected:
    void Update() override;

private:
    Model* DomainModel = nullptr;
    std::string _metrics;
    bool _isInitialized = false;
    Rect _metricsRect;
};

}  // namespace cv
