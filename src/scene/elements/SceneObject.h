#pragma once
// The base of everything the table input can pick: the scene elements and the table surface.
// The element factory gives it the input receiver of its main collider and, for an upright
// token, that of its upright collider; the input's handlers find the scene object through them.
#include <cstdint>
#include <memory>

#include "base/EnumNames.h"
#include "core/input/InputReciever.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Handle.h"

namespace cv {

enum class SceneObjectType : int32_t { UNASSIGNED = 0, SURFACE = 1, ELEMENT = 2 };

class SceneObject : public Behaviour {
public:
    virtual Transform& CachedTransform() const { return GetTransform(); }
    virtual void Init() {}

    SceneObjectType ObjectType() const { return _objectType; }

    // Null when missing or destroyed.
    cv::InputReciever* InputReciever() const { return _inputReciever.Get(); }
    void SetInputReciever(const std::shared_ptr<cv::InputReciever>& receiver) { _inputReciever = receiver; }
    cv::InputReciever* VerticalInputReciever() const { return _verticalInputReciever.Get(); }
    void SetVerticalInputReciever(const std::shared_ptr<cv::InputReciever>& receiver) {
        _verticalInputReciever = receiver;
    }

protected:
    SceneObject() = default;

    SceneObjectType _objectType = SceneObjectType::UNASSIGNED;

private:
    Handle<cv::InputReciever> _inputReciever;
    Handle<cv::InputReciever> _verticalInputReciever;
};

}  // namespace cv

CV_ENUM_NAMES(cv::SceneObjectType, UNASSIGNED, SURFACE, ELEMENT);
