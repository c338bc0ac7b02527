#pragma once
// A scene element that shows a number of the model: the counter controller refreshes it when
// the model's value changes, the counter panels set a new one.
#include <cstdint>

namespace cv {

class ISceneCounter {
public:
    virtual ~ISceneCounter() = default;
    virtual void SetValue(int32_t value) = 0;
    virtual int32_t Value() const = 0;
    virtual void SyncValueFromModel(bool animated) = 0;
};

}  // namespace cv
