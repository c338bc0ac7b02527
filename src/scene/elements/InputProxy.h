#pragma once
// Put on each part of an element's compound collider: passes every pointer notification of
// the part's object to the element's input receiver, so picking any part acts on the element.
#include <memory>

#include "core/input/InputReciever.h"
#include "engine/input/IPointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cv {

class InputProxy final : public Component, public IPointerHandler {
public:
    InputProxy() = default;

    void SetInputReciever(const std::shared_ptr<InputReciever>& receiver) { _inputReciever = receiver; }
    // Null when missing or destroyed.
    InputReciever* Reciever() const { return _inputReciever.Get(); }

    void OnHover(bool isOver) override;
    void OnPress(bool isDown) override;
    void OnSelect(bool selected) override;
    void OnClick() override;
    void OnDoubleClick() override;
    void OnDragStart() override;
    void OnDrag(const Vec2& delta) override;
    void OnDragOver(GameObject* dragged) override;
    void OnDragOut(GameObject* dragged) override;
    void OnDragEnd() override;

private:
    // The receiver is held while it handles the notification: a handler may destroy it.
    template <class F>
    void Forward(F&& call) const {
        if (auto receiver = _inputReciever.Lock()) call(*receiver);
    }

    Handle<InputReciever> _inputReciever;
};

}  // namespace cv
