#include "engine/scene/Component.h"

#include <exception>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/GameObject.h"

namespace cv {
namespace {
// Lifecycle calls are a boundary of the engine: a failing one is logged, the caller goes on.
template <class F>
void Guarded(const char* what, const GameObject* owner, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(Format("{0} of '{1}' failed", what, owner ? owner->Name() : std::string()), error);
    }
}
}  // namespace

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Refresh();
}

void Component::Attach(GameObject* owner) {
    _gameObject = owner;
    Attached();
    Refresh();
}

void Component::Refresh() {
    if (_destroyed || !_gameObject) return;
    bool active = _gameObject->ActiveInHierarchy();
    if (active && !_awake) {
        _awake = true;
        Guarded("Awake", _gameObject, [&] { Awake(); });
        if (_destroyed) return;
    }
    bool live = active && _enabled;
    if (live != _live) {
        _live = live;
        if (live) Guarded("OnEnable", _gameObject, [&] { OnEnable(); });
        else Guarded("OnDisable", _gameObject, [&] { OnDisable(); });
        // Unless the handler changed it again (and the inner change told already).
        if (_live == live) LiveChanged(live);
    }
    // Leaving the active hierarchy counts whether or not the component was enabled.
    if (_wasActive && !active && !_destroyed) Deactivated();
    _wasActive = active;
}

void Component::ParentChanged() {
    if (_destroyed || !_gameObject) return;
    Guarded("OnTransformParentChanged", _gameObject, [&] { OnTransformParentChanged(); });
}

void Component::Destroying() {
    if (_destroyed) return;
    if (_live) {
        _live = false;
        Guarded("OnDisable", _gameObject, [&] { OnDisable(); });
        LiveChanged(false);
    }
    Deactivated();
    _destroyed = true;
    if (_awake) Guarded("OnDestroy", _gameObject, [&] { OnDestroy(); });
    Detached();
    _gameObject = nullptr;
}

}  // namespace cv
