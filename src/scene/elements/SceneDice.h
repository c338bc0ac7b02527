#pragma once
// A die on the table. A roll is decided in the model (the launch command picks and shares the
// face); every client then plays the same short tumble of the mesh, rising and turning through
// every axis, that ends on the face the model holds. No physics takes part, so every client
// shows the same result. A die without a face table does not roll; a face outside the table
// (a peer may send one) leaves the tumble's last turn out, so the mesh keeps its face.
#include <memory>

#include "scene/elements/SceneElement.h"
#include "service/records/ManifestEnums.h"

namespace cv {

class SceneDice final : public SceneElement {
public:
    static constexpr float StepDuration = 0.2f;

    cv::DiceType Type() const { return _type; }
    void SetType(cv::DiceType type) { _type = type; }

    // Plays the roll to the model's bottom face.
    void Launch();
    // The height unit of the tumble: twice the description's scale, 2 for a scale of 0.01 or less.
    float LiftUnit() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    cv::DiceType _type = cv::DiceType::Unknown;
    std::shared_ptr<Tween> _roll;
};

}  // namespace cv
