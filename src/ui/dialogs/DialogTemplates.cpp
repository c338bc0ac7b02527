/*
 * Builds windows as object trees in code and files their factories by resource path. Register ties
 * the paths to the factories; AddToStore later loads a window by the same path and stores the
 * result under the window id's name. Both take the path from PathOf, so the two cannot drift
 * apart. A typical factory makes the root, adds the view, hangs the widgets beneath it and hands
 * the view those it will need.
 */
#include "ui/dialogs/DialogTemplates.h"

#include "core/resources/ResourceStorage.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/EventTrigger.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/OverlayArt.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/DialogLoadingView.h"
#include "ui/dialogs/HelpDialogView.h"
#include "ui/dialogs/MobileHelpView.h"
#include "ui/dialogs/StartupBackgroundView.h"
#include "ui/dialogs/TemplateParts.h"

namespace cv {
namespace {

constexpr auto WindowRoot = &TemplateParts::CoveringRoot;
// The pictures of the controls' help, for the mouse and keys and for touch.
constexpr const char* HelpPicture = "help_controls";
constexpr const char* MobileHelpPicture = "help_controls_mobile";

// Adds a child anchored to the parent's own widget. That widget is looked up here, once, so the
// parent must have it before the call.
template <class W>
std::shared_ptr<W> FullChild(GameObject& parent, const char* name) {
    auto child = GameObject::Create(name, &parent);
    auto widget = child->template AddComponent<W>();
    widget->SetAnchor(parent.GetComponent<Widget>().get());
    return widget;
}

std::shared_ptr<GameObject> StartupBackground(GameObject* parent) {
    auto root = WindowRoot("StartupBackground", parent);
    auto view = root->AddComponent<StartupBackgroundView>();
    auto background = FullChild<Sprite>(*root, "Background");
    TemplateParts::Picture(*background, "StartupBackground");
    // The background takes the presses itself, so they do not go through to what lies behind.
    background->SetHitTarget(true);
    view->Background = background;
    // Pattern and logo hang under the background, with depths 1 and 2 to put the logo above the
    // pattern.
    auto pattern = FullChild<Sprite>(*background->GetGameObject(), "Pattern");
    TemplateParts::Picture(*pattern, "startup_pattern", Sprite::Type::Tiled);
    pattern->SetDepth(1);
    auto logo = TemplateParts::Child<Sprite>(*background->GetGameObject(), "Logo", 0, 40, 600, 168);
    TemplateParts::Picture(*logo, "startup_logo");
    logo->SetDepth(2);
    return root;
}

std::shared_ptr<GameObject> ModalBlocker(GameObject* parent) {
    // Anchored to its window by the window manager; it only catches presses.
    auto root = GameObject::Create("ModalBlocker", parent);
    // Built inactive, so it catches nothing until it is switched on.
    root->SetActive(false);
    auto widget = root->AddComponent<Widget>();
    // A depth below 0 keeps it behind widgets at 0 and above, so it does not take their presses.
    widget->SetDepth(-1);
    widget->SetHitTarget(true);
    return root;
}

std::shared_ptr<GameObject> ModalSprite(GameObject* parent) {
    auto root = GameObject::Create("ModalSprite", parent);
    root->SetActive(false);
    root->AddComponent<ClipPanel>();
    auto dim = root->AddComponent<Sprite>();
    TemplateParts::Picture(*dim, "white");
    // The white picture tinted black at 60 % opacity dims what is behind it.
    dim->SetColor(Vec4(0, 0, 0, 0.6f));
    // Anchored to the overlay's root and not to the parent, so it covers the whole overlay; with
    // no root found it stays unanchored.
    if (auto* overlay = dim->Root()) dim->SetAnchor(overlay);
    dim->SetHitTarget(true);
    return root;
}

std::shared_ptr<GameObject> DialogLoading(GameObject* parent) {
    auto root = WindowRoot("DialogLoading", parent);
    auto view = root->AddComponent<DialogLoadingView>();
    auto joke = GameObject::Create("Joke", root.get())->AddComponent<Label>();
    // With the pivot at the bottom edge, the position set below is where the text box stands, and
    // its height of 60 lies above that point.
    joke->SetPivot(Pivot::Bottom);
    joke->SetSize(900, 60);
    joke->GetTransform().SetLocalPosition(Vec3(0, -300, 0));
    view->JokeLabel = joke;
    return root;
}

// The help of the controls over the whole window: the help dialog shows its default picture
// when it is initialised, the phone's help window has the picture in its template.
template <class V>
std::shared_ptr<GameObject> HelpWindow(const char* name, GameObject* parent, const char* picture) {
    auto root = WindowRoot(name, parent);
    auto view = root->AddComponent<V>();
    auto cover = FullChild<UITexture>(*root, "Picture");
    cover->SetHitTarget(true);
    cover->SetMainTexture(OverlayArt::Picture(picture));
    // The trigger sits on the picture's object, the one that is the hit target, so the presses
    // arrive there.
    view->UITrigger = cover->GetGameObject()->template AddComponent<EventTrigger>();
    // Decided at compile time by whether the view type has a TextureWidget member. For a type
    // without one the block is dropped, so one factory serves both kinds of help window.
    if constexpr (requires { view->TextureWidget; }) {
        view->TextureWidget = cover;
        view->DefaultHelpTexture = cover->MainTexture();
    }
    return root;
}

}  // namespace

// Gives a path for any id, whether or not a template is registered there. Ids not listed fall to
// the general path: HelpDialog gives "GUI/preloader/HelpDialog", MobileHelp gives
// "GUI/MobileHelp". A new preloader window must be added to the cases.
std::string DialogTemplates::PathOf(GUIElements gui) {
    switch (gui) {
        case GUIElements::StartupBackground:
        case GUIElements::ModalBlocker:
        case GUIElements::HelpDialog:
        case GUIElements::HelpDialog_de:
        case GUIElements::DialogLoading: return PreloaderPath + EnumName(gui);
        default: return WindowPath + EnumName(gui);
    }
}

void DialogTemplates::Register() {
    WindowTemplates::Register(PathOf(GUIElements::StartupBackground), StartupBackground);
    WindowTemplates::Register(PathOf(GUIElements::ModalBlocker), ModalBlocker);
    WindowTemplates::Register(PathOf(GUIElements::ModalSprite), ModalSprite);
    WindowTemplates::Register(PathOf(GUIElements::DialogLoading), DialogLoading);
    WindowTemplates::Register(PathOf(GUIElements::HelpDialog),
                              [](GameObject* parent) { return HelpWindow<HelpDialogView>("HelpDialog", parent, HelpPicture); });
    // Differs from HelpDialog in its name and path only; the picture is the same.
    WindowTemplates::Register(PathOf(GUIElements::HelpDialog_de),
                              [](GameObject* parent) { return HelpWindow<HelpDialogView>("HelpDialog_de", parent, HelpPicture); });
    WindowTemplates::Register(PathOf(GUIElements::MobileHelp),
                              [](GameObject* parent) { return HelpWindow<MobileHelpView>("MobileHelp", parent, MobileHelpPicture); });
}

bool DialogTemplates::AddToStore(ResourceStorage& storage, GUIElements gui) {
    auto loaded = WindowTemplates::Load(PathOf(gui));
    if (!loaded) return false;
    // The key is the bare name, such as "ModalSprite", though the load above went by the full path
    // "GUI/ModalSprite".
    storage.Add(EnumName(gui), loaded, true);
    return true;
}

// A template already in the store is kept, so it takes precedence over the built-in one. A failed
// load is passed over and the remaining windows are still tried.
void DialogTemplates::AddMissing(ResourceStorage& storage, std::initializer_list<GUIElements> guis) {
    for (auto gui : guis)
        if (!storage.Contains(EnumName(gui))) AddToStore(storage, gui);
}

void DialogTemplates::AddFrameworkTemplates(ResourceStorage& storage) {
    AddMissing(storage, {GUIElements::ModalSprite, GUIElements::MobileHelp});
}

}  // namespace cv
