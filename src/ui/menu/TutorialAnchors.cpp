/*
 * Maps a tutorial step to a widget by finding the panel's view in the current scene and asking it
 * for the control. Nothing is cached, so the answer follows panels that come and go between calls.
 */
#include "ui/menu/TutorialAnchors.h"

#include "engine/overlay/Button.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/dialogs/MiscGamePanelView.h"
#include "ui/framework/ButtonTrigger.h"
#include "ui/hud/ChatPanelView.h"
#include "ui/hud/PlayersPanelView.h"
#include "ui/menu/MainMenuPanelView.h"

namespace cv {
namespace {

template <class V>
std::shared_ptr<V> First() {
    return Scene::Current().FindObjectOfType<V>();
}

// Goes from the trigger through its game object to the Widget on that same object. An expired
// trigger or a missing object gives an empty pointer.
std::weak_ptr<Widget> WidgetOf(const std::weak_ptr<ButtonTrigger>& trigger) {
    auto held = trigger.lock();
    GameObject* object = held ? held->GetGameObject() : nullptr;
    return object ? object->GetComponent<Widget>() : nullptr;
}

}  // namespace

std::weak_ptr<Widget> TutorialAnchors::AnchorOf(TutorialType type) {
    switch (type) {
        case TutorialType::TakeSeat:
            if (auto players = First<PlayersPanelView>()) return players->GetEmptyWidgetBySeat();
            break;
        case TutorialType::KickPlayer:
            if (auto players = First<PlayersPanelView>()) return players->GetPlayerWidgetBySeat();
            break;
        case TutorialType::Tutorial2:
            // ScreenBtn is a trigger and not a widget, so it needs the step through WidgetOf.
            if (auto misc = First<MiscGamePanelView>()) return WidgetOf(misc->ScreenBtn);
            break;
        case TutorialType::Tutorial4:
            if (auto misc = First<MiscGamePanelView>()) return misc->HelpBtn;
            break;
        case TutorialType::Tutorial6:
            if (auto menu = First<MainMenuPanelView>()) return menu->LinkButton;
            break;
        case TutorialType::Tutorial7:
            if (auto chat = First<ChatPanelView>()) return chat->GetChatWidget();
            break;
        // Other steps reach the empty result below, as does a case whose panel was not found.
        default: break;
    }
    return {};
}

}  // namespace cv
