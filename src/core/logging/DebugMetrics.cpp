/*
 * Rebuilds a short text from the model on each Update once Initialize has run, and keeps it with
 * its rectangle for others to read.
 */
#include "core/logging/DebugMetrics.h"

#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "model/Model.h"
#include "model/players/Player.h"

namespace cv {

std::shared_ptr<DebugMetrics> DebugMetrics::Create(Model* model) {
    auto object = GameObject::Create("DebugMetrics");
    auto metrics = object->AddComponent<DebugMetrics>();
    metrics->Initialize(model);
    return metrics;
}

void DebugMetrics::Initialize(Model* model) {
    // Not owned: the model must outlive this component's updates.
    DomainModel = model;
    // Against the right edge: a width of 1280 puts X at 1180.
    _metricsRect = {static_cast<float>(Screen::Width()) - 100, 0, 100, 25};
    _isInitialized = true;
}

void DebugMetrics::Update() {
    if (!_isInitialized) return;
    _metrics.clear();
    if (DomainModel && DomainModel->CurrentPlayer())
        _metrics += std::string("IsMaster ") + (DomainModel->CurrentPlayer()->IsMaster() ? "True" : "False") + "\n";
}

}  // namespace cv
