/*
 * Widget trees are put together here in code, one builder function for each window or panel, and
 * handed to WindowTemplates under a path. The screen builders stay thin: each makes a covering
 * root, adds its view and calls Carry, which looks up a panel's path, instantiates the panel below
 * the screen and returns its view for the screen's member. That lookup happens while a screen is
 * being built, so the order of the registrations does not matter, but a panel has to be registered
 * before the screen that carries it is made.
 */
#include "ui/menu/ScreenTemplates.h"

#include "app/GUIElements.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/resources/ResourceStorage.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/LocalizeLabel.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/WidgetTween.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/MiscGamePanelView.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/menu/BadConnectionView.h"
#include "ui/menu/GameScreenView.h"
#include "ui/menu/PreviewScreenView.h"
#include "ui/menu/SetupScreenView.h"

namespace cv {
namespace {

// The edge of a square icon button; the misc panel's row, slider and background are laid out in
// multiples of it.
constexpr float Icon = 64;

// Child<Label>(...) calls through a function pointer, and a pointer carries no default arguments,
// so each call has to spell out every one of them.
template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

constexpr auto ScreenRoot = &TemplateParts::CoveringRoot;

// The view of a panel the screen carries, made from the panel's template; none, with a debug
// line, while the panel's template is not registered.
template <class V>
std::weak_ptr<V> Carry(GameObject& screen, const char* panel) {
    // The same PanelPath serves Register, so the name given here and the name registered meet at
    // one path.
    const std::string path = ScreenTemplates::PanelPath(panel);
    if (!WindowTemplates::Has(path)) {
        Log::Debug(Format("The screen '{0}' carries no {1}: the panel is not built", screen.Name(), std::string(panel)));
        return {};
    }
    // A template that fails to load or to instantiate ends in an empty result without a debug
    // line; callers then see the same none as for an unregistered panel.
    auto made = WindowTemplates::Load(path);
    auto object = made ? made->Instantiate(&screen) : nullptr;
    if (!object) return {};
    // MiscGamePanel's builder leaves its root switched off, so the carried panel has to be
    // switched on here.
    object->SetActive(true);
    // Returned weak, so the screen's member does not keep the panel alive. With no component of
    // type V the result is empty, although the panel itself stays in the screen.
    auto view = object->GetComponent<V>();
    if (!view) Log::Debug(Format("The panel {0} of the screen '{1}' has no view of its kind", std::string(panel), screen.Name()));
    return view;
}

// An icon button: its picture and the button that takes the clicks.
std::shared_ptr<Button> IconButton(GameObject& parent, const std::string& name, float x, const std::string& sprite) {
    return TemplateParts::SpriteButton(parent, name, x, 0, Icon, Icon, sprite, 1);
}

// Starts in the on state with the on picture already drawn, so flag and picture agree before
// anyone sets the trigger. The trigger sits on the button's own object.
std::shared_ptr<ButtonTrigger> TwoStateButton(GameObject& parent, const std::string& name, float x, const std::string& on,
                                              const std::string& off) {
    auto button = IconButton(parent, name, x, on);
    auto trigger = button->GetGameObject()->AddComponent<ButtonTrigger>();
    trigger->SpriteOn = on;
    trigger->SpriteOff = off;
    trigger->On = true;
    trigger->MainButton = button;
    return trigger;
}

// The misc panel: the icons in one row from the right, the volume slider below the sound
// icon, hidden until the pointer comes over it.
std::shared_ptr<GameObject> MiscGamePanel(GameObject* parent) {
    auto root = GameObject::Create("MiscGamePanel", parent);
    root->SetActive(false);
    auto area = root->AddComponent<Widget>();
    // Six icons of 64 make 384 by 64. The buttons stand at -160, -96, -32, 32, 96 and 160, so with
    // half an icon on either side the row ends exactly at -192 and 192; a seventh icon needs a new
    // width and new positions.
    area->SetSize(6 * Icon, Icon);
    auto fade = root->AddComponent<WidgetTween>();
    fade->SetProperty(WidgetTween::Property::Alpha);
    fade->SetFrom(Vec3(0));
    fade->SetTo(Vec3(1));
    auto view = root->AddComponent<MiscGamePanelView>();
    view->AppearTween = {fade};
    // The click handlers below belong to buttons under the view's own root; a strong pointer in
    // them would let a button keep the view alive.
    std::weak_ptr<MiscGamePanelView> weakView = view;

    auto sound = TwoStateButton(*root, "SoundBtn", -2.5f * Icon, "icon_sound_on", "icon_sound_off");
    view->SoundBtn = sound;
    view->SoundBtnEventTrigger = sound->GetGameObject()->AddComponent<EventTrigger>();
    view->ScreenBtn = TwoStateButton(*root, "ScreenBtn", -1.5f * Icon, "icon_fullscreen_on", "icon_fullscreen_off");
    view->HelpBtn = IconButton(*root, "HelpBtn", -0.5f * Icon, "icon_help");
    view->RulesBtn = IconButton(*root, "RulesBtn", 0.5f * Icon, "icon_rules");
    auto minimize = IconButton(*root, "MinimizeBtn", 1.5f * Icon, "icon_minimize");
    auto close = IconButton(*root, "CloseBtn", 2.5f * Icon, "icon_close");
    view->MinimizeBtn = minimize;
    view->CloseBtn = close;
    // Only the minimize and close buttons are turned into signals of the view here; the other
    // buttons are handed over as members.
    minimize->OnClickSignal.AddListener([weakView] {
        if (auto v = weakView.lock()) v->OnMinimizeBtnSignal.Dispatch();
    });
    close->OnClickSignal.AddListener([weakView] {
        if (auto v = weakView.lock()) v->OnCloseBtnSignal.Dispatch();
    });

    // A child of the sound button, so x 0 centres it under that icon. The centre lies at -64 - 55
    // = -119 and the bar is 110 high, so it runs from -64 down to -174.
    auto slider = Child<ScrollBar>(*sound->GetGameObject(), "VolumeScroll", 0, -Icon - 55, Icon / 2, 110);
    slider->SetDepth(3);
    // Everything added to the slider below, the knob and the background too, is hidden along with
    // it.
    slider->GetGameObject()->SetActive(false);
    // Despite its name this sprite is the bar's own picture, on the slider's object; the moving
    // part is the knob, which goes to SetThumb.
    auto thumb = slider->GetGameObject()->AddComponent<Sprite>();
    TemplateParts::Picture(*thumb, "volume_slider", Sprite::Type::Sliced);
    thumb->SetSize(Icon / 2, 110);
    thumb->SetDepth(3);
    auto knob = Child<Sprite>(*slider->GetGameObject(), "Knob", 0, 0, Icon / 2, Icon / 2);
    TemplateParts::Picture(*knob, "slider_thumb");
    knob->SetDepth(4);
    slider->SetThumb(knob);
    view->VolumeScroll = slider;
    view->VolumeScrollSprite = thumb;
    // The scroll bar itself also serves as the collider member, so both members name one object.
    view->VolumeScrollCollider = slider;
    view->VolumeScrollEventTrigger = slider->GetGameObject()->AddComponent<UIBetterEventTrigger>();
    // With 140 against the bar's 110 and 64 against its 32, the background reaches 15 past each
    // end and 16 past each side. Depths step 2, 3, 4 from background through bar to knob.
    auto background = TemplateParts::Panel(*slider->GetGameObject(), "Background", 0, 0, Icon, 140, "volume_background");
    background->SetDepth(2);
    // Being a hit target lets the margin around the bar take the pointer as well, for the event
    // trigger added next.
    background->SetHitTarget(true);
    view->ScrollBackgroundEventTrigger = background->GetGameObject()->AddComponent<EventTrigger>();
    return root;
}

// The screen windows and the panels each carries.
std::shared_ptr<GameObject> GameScreen(GameObject* parent) {
    auto root = ScreenRoot("GameScreen", parent);
    auto view = root->AddComponent<GameScreenView>();
    view->Misc = Carry<MiscGamePanelView>(*root, ScreenTemplates::MiscPanel);
    return root;
}

// Differs from the game screen only in its view type; the misc panel is a separate instance for
// each screen.
std::shared_ptr<GameObject> PreviewScreen(GameObject* parent) {
    auto root = ScreenRoot("PreviewScreen", parent);
    auto view = root->AddComponent<PreviewScreenView>();
    view->Misc = Carry<MiscGamePanelView>(*root, ScreenTemplates::MiscPanel);
    return root;
}

// The catalog is looked up by its base type BasePanelView, so this screen does not depend on the
// concrete catalog view.
std::shared_ptr<GameObject> SetupScreen(GameObject* parent) {
    auto root = ScreenRoot("SetupScreen", parent);
    auto view = root->AddComponent<SetupScreenView>();
    view->Catalog = Carry<BasePanelView>(*root, ScreenTemplates::CatalogPanel);
    view->Misc = Carry<MiscGamePanelView>(*root, ScreenTemplates::MiscPanel);
    return root;
}

// Laid out from the centre of a 420 wide sign: the icon at -210 + 52 = -158 spans -186 to -130,
// the message at 36 spans -114 to 186. That leaves 24 at both edges and 16 between them, so a
// change to one width moves the others.
std::shared_ptr<GameObject> BadConnection(GameObject* parent) {
    auto root = TemplateParts::Root("MobileBadConnection", parent, 420, 120);
    root->AddComponent<BadConnectionView>();
    auto sign = TemplateParts::Panel(*root, "Background", 0, 0, 420, 120, "bad_connection");
    sign->SetHitTarget(true);
    auto mark = Child<Sprite>(*sign->GetGameObject(), "Icon", -210 + 52, 0, 56, 56);
    TemplateParts::Picture(*mark, "bad_connection_icon");
    mark->SetDepth(1);
    auto message = Child<Label>(*root, "Message", 36, 0, 300, 48);
    message->SetDepth(1);
    message->GetGameObject()->AddComponent<LocalizeLabel>("bad_connection");
    return root;
}

}  // namespace

// CatalogPanel gets no registration here, so the setup screen's Catalog stays none unless its
// template is registered elsewhere.
void ScreenTemplates::Register() {
    WindowTemplates::Register(PanelPath(MiscPanel), MiscGamePanel);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::GameScreen), GameScreen);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::PreviewScreen), PreviewScreen);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::SetupScreen), SetupScreen);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::MobileBadConnection), BadConnection);
}

// Names the windows only; the misc panel is missing on purpose from this list, as Carry fetches it
// from WindowTemplates and not from the store.
void ScreenTemplates::AddTo(ResourceStorage& storage) {
    DialogTemplates::AddMissing(storage, {GUIElements::GameScreen, GUIElements::PreviewScreen, GUIElements::SetupScreen,
                                        GUIElements::MobileBadConnection});
}

}  // namespace cv
