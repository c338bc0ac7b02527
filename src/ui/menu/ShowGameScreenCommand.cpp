/*
 * Opens the windows of the game screen one after another, each of its own behind an IsOpened test,
 * so a further run adds what was not yet due without opening a second copy. The chat window is
 * looked up before the hand panel is made, because AnchorHand needs its widget, and is switched
 * off last. After Execute has returned, two callbacks can still act on the hand window: the
 * re-anchoring on the players panel's signal and the delayed switch-off.
 */
#include "ui/menu/ShowGameScreenCommand.h"

#include "app/IWindowsManager.h"
#include "app/tutorial/TutorialController.h"
#include "base/DummyTimer.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "ui/hand/IHandPanelView.h"
#include "ui/hud/ChatPanelView.h"
#include "ui/hud/PlayersPanelView.h"
#include "ui/hand/HandPanelView.h"
#include "engine/scene/GameObject.h"

namespace cv {
namespace {

void EnableView(GameObject& window) {
    if (auto view = window.GetComponent<ViewBehaviour>()) view->SetEnabled(true);
}

// Windows open under the id but lacking a V are passed over; none when no window has one.
template <class V>
std::shared_ptr<V> FirstOpened(IWindowsManager& windows, GUIElements id) {
    for (const auto& window : windows.GetOpened(id))
        if (auto view = window->GetComponent<V>()) return view;
    return nullptr;
}

}  // namespace

// The hand row's right edge keeps off the chat panel and its left edge follows the local
// player's slot, anchored anew whenever the players panel makes its slots again (a seat
// taken, the seats refreshed).
void ShowGameScreenCommand::AnchorHand(const std::shared_ptr<GameObject>& handWindow, const std::shared_ptr<GameObject>& chat) {
    auto hand = handWindow->GetComponent<HandPanelView>();
    // A hand window with some other kind of view is left unanchored.
    if (!hand) return;
    auto players = FirstOpened<PlayersPanelView>(*WinManager, GUIElements::PlayersPanel);
    std::weak_ptr<Widget> chatWidget = chat ? chat->GetComponent<Widget>() : nullptr;
    std::weak_ptr<HandPanelView> weakHand = hand;
    std::weak_ptr<PlayersPanelView> weakPlayers = players;
    // Weak pointers only: the players panel's signal keeps this function, and must not keep the
    // hand or chat alive through it.
    auto anchor = [weakHand, weakPlayers, chatWidget] {
        auto view = weakHand.lock();
        // The signal can still fire after the hand panel is gone, and a destroyed object may
        // linger while something holds it, so both cases are tested.
        if (!view || !view->GetGameObject() || view->GetGameObject()->IsDestroyed()) return;
        auto right = chatWidget.lock();
        auto players = weakPlayers.lock();
        // Asked for afresh on each call, since the slot's widget may have been replaced. A side
        // without a widget is passed as null.
        auto left = players ? players->GetCurrentPlayerWidget().lock() : nullptr;
        view->InitializeAnchors(right.get(), left.get());
    };
    // Once now for the present slots, then again on each change; without a players panel the first
    // call is the only one, with a null left side.
    anchor();
    if (players) players->SlotsChangedSignal.AddListener(anchor);
}

ShowGameScreenCommand::ShowGameScreenCommand(Injector& injector)
    : ShowScreenBaseCommand(injector), TutorialController(injector.TryGet<cv::TutorialController>()) {}

void ShowGameScreenCommand::Execute() {
    if (!Config::Instance().IsMobile()) {
        if (TutorialController) TutorialController->Init();
    }
    if (!WinManager->IsOpened(GUIElements::MobileGameScreen))
        WinManager->Show(GUIElements::MobileGameScreen, ShowMethod::Simple, RenderCamera::Relative, true);
    // The phone's game menu belongs to its game screen: the main menu's button and panel,
    // whose items lead back to the shell. At an online table the seats are taken on the
    // players panel, which opens beside it.
    if (Model && Model->Mode() == ModelMode::Game && !WinManager->IsOpened(GUIElements::PlayersPanel))
        WinManager->Show(GUIElements::PlayersPanel, ShowMethod::Simple, RenderCamera::Relative, true);
    ShowMainMenu();

    std::shared_ptr<GameObject> chat;
    // Keeps the window and not its view, since the window is what gets anchored to and switched
    // off below.
    for (const auto& window : WinManager->GetOpened(GUIElements::ChatPanel))
        if (window->GetComponent<ChatPanelView>()) {
            chat = window;
            break;
        }

    const auto player = Model ? Model->CurrentPlayer() : nullptr;
    // In Demo mode a player without a seat gives false, and so does a missing player; in the other
    // modes a model is enough. True also proves Model is set, which the hand block relies on when
    // it reads the setup.
    const bool mayHaveHand = Model && (Model->Mode() != ModelMode::Demo || (player && player->Seat()));
    if (mayHaveHand && !WinManager->IsOpened(GUIElements::MobileHandPanel)) {
        auto window = WinManager->Show(GUIElements::MobileHandPanel, ShowMethod::Simple, RenderCamera::Relative, true);
        // If the window could not be shown or has no hand view, the filter, the anchoring and the
        // delayed switch-off are all skipped.
        if (auto panel = window ? window->GetComponent<IHandPanelView>() : nullptr) {
            EnableView(*window);
            panel->SetVisible(true);
            panel->SetFilter(ModelExtensions::AllowedElementTypesInHand());
            AnchorHand(window, chat);
            const auto& setup = Model->Setup();
            if (setup && !setup->AllowHand) {
                // The window may be closed within the delay, so the timer holds it weakly and
                // tests it again.
                std::weak_ptr<GameObject> weakWindow = window;
                DummyTimer::CreateAndStart(
                    [weakWindow] {
                        if (auto hand = weakWindow.lock(); hand && !hand->IsDestroyed()) hand->SetActive(false);
                    },
                    HandOffDelayMs);
            }
        }
    }
    // Tested apart from the hand panel, so a missing overlay is opened even when the panel is
    // already there. The setup's AllowHand plays no part here.
    if (mayHaveHand && !WinManager->IsOpened(GUIElements::MobileHandOverlay)) {
        if (auto window = WinManager->Show(GUIElements::MobileHandOverlay, ShowMethod::Simple, RenderCamera::PixelPerfect, true)) {
            EnableView(*window);
            window->SetActive(true);
        }
    }
    if (chat) chat->SetActive(false);
}

}  // namespace cv
