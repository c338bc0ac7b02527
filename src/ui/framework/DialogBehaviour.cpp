/*
 * Keeps the list of shown windows in step with keyboard locks, camera scrolling and the shared
 * modal sprite. Show makes a window, applies its method, appends a record and raises its depth.
 * The close signal leads to OnClose, which undoes this for one window; CloseAll does so for the
 * whole list without going through the signal. Records hold their windows weakly and own nothing.
 * Each modal record stands for one keyboard lock, so it has to leave the list through one of these
 * two paths for the lock to be given back.
 */
#include "ui/framework/DialogBehaviour.h"

#include <algorithm>
#include <optional>

#include "base/Log.h"
#include "core/input/IInputManager.h"
#include "core/resources/IResourceManager.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Widget.h"
#include "engine/scene/Scene.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"
#include "ui/framework/GuiMediator.h"

namespace cv {
namespace {
bool IsModal(ShowMethod mode) { return mode == ShowMethod::ModalVisualization || mode == ShowMethod::ModalNoVisualization; }
// A destroyed object may still be held by some shared pointer, so a successful lock alone does not
// prove that the window is live.
bool IsLive(const ActiveWindow& record) {
    auto window = record.Window.lock();
    return window && !window->IsDestroyed();
}
}  // namespace

DialogBehaviour::DialogBehaviour(std::shared_ptr<IResourceManager> resourceManager, std::shared_ptr<GuiCloseSignal> closeSignal,
                                 std::shared_ptr<IInputManager> inputManager, std::shared_ptr<IGameScene> gameScene)
    : GuiBehaviourBase(std::move(resourceManager), std::move(closeSignal)),
      _inputManager(std::move(inputManager)),
      _gameScene(std::move(gameScene)) {
    // The closeSignal parameter was moved into the base above and is empty here, so the accessor
    // is used. The listener captures a raw this, which is why the destructor has to remove it.
    if (CloseSignal())
        _closeListener = CloseSignal()->AddListener([this](const std::shared_ptr<GameObject>& window) { OnClose(window); });
}

DialogBehaviour::DialogBehaviour(Injector& injector)
    : DialogBehaviour(injector.Get<IResourceManager>(), injector.Get<GuiCloseSignal>(), injector.TryGet<IInputManager>(),
                      injector.TryGet<IGameScene>()) {}

DialogBehaviour::~DialogBehaviour() {
    if (CloseSignal()) CloseSignal()->RemoveListener(_closeListener);
}

GameObject* DialogBehaviour::ContainerOf(RenderCamera mode) {
    return mode == RenderCamera::PixelPerfect ? PixelPerfectContainer() : Container();
}

std::shared_ptr<GameObject> DialogBehaviour::Show(GUIElements gui, ShowMethod method, RenderCamera renderMode,
                                                  bool needToUpdateDepth) {
    if (method == ShowMethod::SingleInstance) {
        // Matches are gathered first because Close dispatches the close signal, and OnClose then
        // erases from _windows; looping over _windows itself would leave the iterator invalid.
        std::vector<std::weak_ptr<GameObject>> same;
        for (const auto& record : _windows)
            if (record.GUI == gui) same.push_back(record.Window);
        for (const auto& weak : same) {
            auto window = weak.lock();
            // Looked up again on each turn, since closing one window can have closed or removed
            // another one gathered earlier.
            bool listed = window && std::any_of(_windows.begin(), _windows.end(),
                                                [&](const ActiveWindow& r) { return r.Window.lock() == window; });
            if (!listed || window->IsDestroyed()) continue;
            if (auto* mediator = GuiMediator::Of(*window)) mediator->Close();
        }
    }
    if (renderMode != RenderCamera::Relative && renderMode != RenderCamera::PixelPerfect) {
        Log::Error("DialogBehaviour.Show failed. Render mode {0}", static_cast<int32_t>(renderMode));
        return nullptr;
    }
    auto* container = ContainerOf(renderMode);
    if (!container) {
        Log::Error("DialogBehaviour.Show failed. No container for render mode {0}", renderMode);
        return nullptr;
    }
    // Made before the method is applied, so a failure here leaves the other windows, the keyboard
    // and the scrolling as they were, except that SingleInstance has already closed its earlier
    // windows.
    auto window = Instantiate(gui, container);
    if (!window) {
        Log::Error("DialogBehaviour.Show failed. Window {0} could not be made", gui);
        return nullptr;
    }
    switch (method) {
        // The new window has no record yet, so CloseAll does not destroy it along with the others.
        case ShowMethod::CloseOthers: CloseAll(); break;
        case ShowMethod::ModalNoVisualization: {
            SetScrolling(false);
            if (_inputManager) _inputManager->LockKeyboard();
            // The blocker is a child of the window and gets no record of its own. If it cannot be
            // made, the window is still shown and still holds its lock.
            if (auto blocker = Instantiate(GUIElements::ModalBlocker, window.get())) {
                blocker->SetLayer(window->Layer());
                auto blockerWidget = blocker->GetComponent<Widget>();
                auto windowWidget = window->GetComponent<Widget>();
                if (blockerWidget && windowWidget) blockerWidget->SetAnchor(windowWidget.get());
            }
            break;
        }
        case ShowMethod::ModalVisualization:
            SetScrolling(false);
            if (_inputManager) _inputManager->LockKeyboard();
            break;
        case ShowMethod::Simple:
        case ShowMethod::SingleInstance: break;
    }
    // Recorded before the depth update, which takes the list's last entry by reference.
    _windows.push_back(ActiveWindow{window, method, gui, renderMode});
    if (needToUpdateDepth) UpdateDepth(_windows.back(), method == ShowMethod::ModalVisualization);
    return window;
}

void DialogBehaviour::UpdateDepth(const ActiveWindow& record, bool updateModalSprite) {
    // The record just added by Show is part of this check, so the loading dialog itself is not
    // raised here either.
    if (std::any_of(_windows.begin(), _windows.end(),
                    [](const ActiveWindow& r) { return r.GUI == GUIElements::DialogLoading && IsLive(r); }))
        return;
    auto window = record.Window.lock();
    if (!window || window->IsDestroyed()) return;
    if (updateModalSprite) {
        auto* container = ContainerOf(record.RenderMode);
        auto sprite = _modalSprite.lock();
        // One sprite serves both containers. If it was made for a Relative window and a
        // PixelPerfect one now needs it, it is moved and given the new container's layer; it is
        // made anew only when the old one is gone.
        if (!sprite || sprite->IsDestroyed()) {
            sprite = container ? Instantiate(GUIElements::ModalSprite, container) : nullptr;
            _modalSprite = sprite;
        } else if (container && sprite->Parent() != container) {
            sprite->SetParent(container, false);
            sprite->SetLayer(container->Layer());
        }
        if (sprite) {
            sprite->SetActive(true);
            // The sprite gets 900 and the window 1000 below, which puts the sprite over the other
            // windows but under this one. Compaction follows once both are in place.
            ClipPanel::RaiseDepth(*sprite, 900);
        }
    }
    ClipPanel::RaiseDepth(*window, 1000);
    ClipPanel::CompactDepths();
}

// Also accepts a window without a record: it is destroyed, but no lock or scroll state changes. A
// second close signal for the same window therefore cannot unlock the keyboard twice.
void DialogBehaviour::OnClose(const std::shared_ptr<GameObject>& window) {
    if (!window) return;
    auto it = std::find_if(_windows.begin(), _windows.end(), [&](const ActiveWindow& r) { return r.Window.lock() == window; });
    std::optional<ActiveWindow> record;
    if (it != _windows.end()) {
        // Copied out because the erase ends the life of the entry, while its mode is still needed
        // below.
        record = *it;
        _windows.erase(it);
    }
    Scene::Current().Destroy(window.get());
    if (record) {
        // The sprite moves below the last window left, whatever that window's mode. With A modal
        // and B modal, closing B dims behind A. With A simple and B modal, the sprite is placed
        // under A and then switched off by HideSpriteUnlessNeeded at the end.
        if (record->Mode == ShowMethod::ModalVisualization && !_windows.empty()) UpdateDepth(_windows.back(), true);
        if (IsModal(record->Mode)) {
            if (_inputManager) _inputManager->UnlockKeyboard();
            SetScrolling(true);
        }
    }
    HideSpriteUnlessNeeded();
}

void DialogBehaviour::CloseAll() {
    // The list is emptied before anything is destroyed, so the sprite check at the end sees no old
    // records. The clear is needed because a moved-from vector has no specified content.
    auto closing = std::move(_windows);
    _windows.clear();
    bool anyModal = false;
    for (const auto& record : closing) {
        if (IsModal(record.Mode)) {
            anyModal = true;
            // Unlocks once per modal record, even if its window is already gone: two modal records
            // give two unlocks, but scrolling is switched on just once after the loop.
            if (_inputManager) _inputManager->UnlockKeyboard();
        }
        if (auto window = record.Window.lock()) Scene::Current().Destroy(window.get());
    }
    if (anyModal) SetScrolling(true);
    HideSpriteUnlessNeeded();
}

void DialogBehaviour::HideSpriteUnlessNeeded() {
    bool needed = std::any_of(_windows.begin(), _windows.end(),
                              [](const ActiveWindow& r) { return r.Mode == ShowMethod::ModalVisualization; });
    if (auto sprite = _modalSprite.lock(); sprite && !needed) sprite->SetActive(false);
}

// Does nothing without a scene or a camera; the injected scene is optional.
void DialogBehaviour::SetScrolling(bool enabled) {
    if (!_gameScene) return;
    if (auto* camera = _gameScene->Camera()) camera->SetScrollEnebled(enabled);
}

bool DialogBehaviour::IsOpened(GUIElements element) const {
    return std::any_of(_windows.begin(), _windows.end(), [&](const ActiveWindow& r) { return r.GUI == element && IsLive(r); });
}

std::vector<std::shared_ptr<GameObject>> DialogBehaviour::GetOpened(GUIElements element) const {
    std::vector<std::shared_ptr<GameObject>> out;
    for (const auto& record : _windows)
        if (record.GUI == element && IsLive(record)) out.push_back(record.Window.lock());
    return out;
}

// Picks the earliest shown live match. The list keeps its order, so a later close still falls back
// on the window shown last, not on the one raised here.
void DialogBehaviour::SetOnTop(GUIElements element) {
    auto it = std::find_if(_windows.begin(), _windows.end(), [&](const ActiveWindow& r) { return r.GUI == element && IsLive(r); });
    if (it == _windows.end()) return;
    auto record = *it;
    UpdateDepth(record, IsModal(record.Mode));
}

}  // namespace cv
