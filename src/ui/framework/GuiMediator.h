#pragma once
// The base of every window mediator. Close is the one way a window asks to be closed: it
// tells the window manager through GuiCloseSignal, which drops the window's record and
// gives back what the record held, and then destroys the window (at the end of the frame,
// so a second destroy is harmless). A mediator closes its window once; later calls do
// nothing.
#include <memory>

#include "app/WindowSignals.h"
#include "platform/compose/Mediator.h"

namespace cv {

class Component;
class GameObject;
class Injector;

class GuiMediator : public Mediator {
public:
    ~GuiMediator() override;

    // Injected; may be none.
    std::shared_ptr<GuiCloseSignal> CloseSignal;

    virtual void Close();
    bool IsClosed() const { return _closed; }
    // The window; null once it is gone.
    std::shared_ptr<GameObject> Window() const { return _window.lock(); }

    // The mediator of a window's root view, or null.
    static GuiMediator* Of(const GameObject& window);

protected:
    GuiMediator() = default;
    explicit GuiMediator(Injector& injector);
    void SetWindow(Component& view);

private:
    std::weak_ptr<GameObject> _window;
    const GameObject* _key = nullptr;
    bool _closed = false;
};

// The base of the mediator of window views of class V.
template <class V>
class GuiMediatorOf : public GuiMediator {
public:
    void SetView(V& view) {
        _view = &view;
        SetWindow(view);
    }
    V& GetView() const { return *_view; }

protected:
    GuiMediatorOf() = default;
    explicit GuiMediatorOf(Injector& injector) : GuiMediator(injector) {}

private:
    V* _view = nullptr;
};

}  // namespace cv
