#pragma once
// Put on every object that takes input: forwards the pointer notifications of its object to
// one dispatcher as input signals, itself as the receiver. Without a dispatcher every
// notification is dropped.
#include <cstdint>
#include <memory>

#include "base/EnumNames.h"
#include "engine/input/IPointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class IInputDispatcher;

enum class InputRecieverType : int32_t { GenericHandler = 0, SceneObject = 1, UIObject = 2 };

class InputReciever final : public Component, public IPointerHandler {
public:
    InputReciever() = default;

    std::shared_ptr<IInputDispatcher> InputDispatcher() const { return _inputDispatcher.lock(); }
    void SetInputDispatcher(const std::shared_ptr<IInputDispatcher>& dispatcher) { _inputDispatcher = dispatcher; }
    InputRecieverType RecieverType() const { return _recieverType; }
    void SetRecieverType(InputRecieverType type) { _recieverType = type; }
    // The scene object component it belongs to, for scene receivers.
    std::shared_ptr<Component> SceneObject() const { return _sceneObject.lock(); }
    void SetSceneObject(const std::shared_ptr<Component>& sceneObject) { _sceneObject = sceneObject; }
    const Vec2& LastTouchPosition() const { return _lastTouchPosition; }

    void OnLongPress() override;
    void OnHover(bool isOver) override;
    void OnPress(bool isDown) override;
    void OnSelect(bool selected) override;
    void OnClick() override;
    void OnDoubleClick() override;
    // Reports where the press went down, not where the drag threshold was crossed.
    void OnDragStart() override;
    void OnDrag(const Vec2& delta) override;
    void OnDragOver(GameObject* draggedObject) override;
    void OnDragOut(GameObject* draggedObject) override;
    void OnDragEnd() override;

private:
    std::shared_ptr<InputReciever> Self() { return std::static_pointer_cast<InputReciever>(shared_from_this()); }

    std::weak_ptr<IInputDispatcher> _inputDispatcher;
    InputRecieverType _recieverType = InputRecieverType::GenericHandler;
    std::weak_ptr<Component> _sceneObject;
    Vec2 _lastTouchPosition{0, 0};
};

}  // namespace cv

CV_ENUM_NAMES(cv::InputRecieverType, GenericHandler, SceneObject, UIObject);
