/*
 * Maps window objects to their mediators in a static registry and closes a window once. SetWindow
 * enters the mediator, Of finds it by object, and the destructor takes it out.
 */
#include "ui/framework/GuiMediator.h"

#include <map>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/compose/Injector.h"

namespace cv {
namespace {
std::map<const GameObject*, GuiMediator*>& Registry() {
    static std::map<const GameObject*, GuiMediator*> mediators;
    return mediators;
}
}  // namespace

GuiMediator::GuiMediator(Injector& injector) : CloseSignal(injector.TryGet<GuiCloseSignal>()) {}

GuiMediator::~GuiMediator() {
    auto it = Registry().find(_key);
    // Erased only while the entry is still this one, as a later SetWindow on the same object
    // replaces it.
    if (it != Registry().end() && it->second == this) Registry().erase(it);
}

void GuiMediator::SetWindow(Component& view) {
    auto* object = view.GetGameObject();
    if (!object) return;
    _window = object->weak_from_this();
    _key = object;
    Registry()[object] = this;
}

GuiMediator* GuiMediator::Of(const GameObject& window) {
    auto it = Registry().find(&window);
    return it == Registry().end() ? nullptr : it->second;
}

void GuiMediator::Close() {
    if (_closed) return;
    // Set before the dispatch, so a listener that calls Close again returns at once.
    _closed = true;
    auto window = Window();
    if (CloseSignal && window && !window->IsDestroyed()) CloseSignal->Dispatch(window);
    if (window) Scene::Current().Destroy(window.get());
}

}  // namespace cv
