#pragma once
// The hover state: the element under the pointer, set and reset by the hover controller from
// the table's hover input. A locked board is never hovered. While the wheel's scroll lock runs
// (half a second after each wheel or pinch step) the set signal of a counter, deck, picture
// counter or bag is owed until the lock runs out, so that zooming past a deck or bag does not
// hand it the wheel in mid-zoom. Asked for the hovered element, it first checks that the
// pointer still lies on one of the element's receivers. Main thread only.
#include "engine/scene/Handle.h"
#include "scene/controllers/IElementHover.h"

namespace cv {

class IGameScene;

class ElementHover final : public IElementHover {
public:
    explicit ElementHover(IGameScene* scene) : _gameScene(scene) {}

    ElementHoverSignal& ElementOnSetHover() override { return _setHover; }
    ElementHoverSignal& ElementOnResetHover() override { return _resetHover; }
    SceneElement* CurrentHovered() override;
    void Start() override;
    void Stop() override;
    ActivateSignal& OnActivate() { return _onActivate; }
    DeactivateSignal& OnDeactivate() { return _onDeactivate; }

    void SetHover(SceneElement& element);
    void ResetHover(SceneElement& element);
    // The element loses its tint but stays the hovered one.
    void HideHover(SceneElement& element);
    // The owed set signal, now (the scroll lock ran out, or on request).
    void ResendSetHover();
    bool IsActive() const { return _active; }
    bool IsDeferred() const { return _deferred; }

private:
    IGameScene* _gameScene;
    ElementHoverSignal _setHover;
    ElementHoverSignal _resetHover;
    ActivateSignal _onActivate;
    DeactivateSignal _onDeactivate;
    Handle<SceneElement> _hovered;
    bool _active = false;
    bool _deferred = false;
};

}  // namespace cv
