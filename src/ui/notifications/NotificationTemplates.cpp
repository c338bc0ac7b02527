/*
 * Builds the toast windows and the column they stack in. Toast makes the body they share, with the
 * icon names, the text and the fade; Notification uses it unchanged, while PlayerToast hides the
 * icon and adds an avatar, its fallback and a button. Register files the three windows under their
 * paths, AddTo has the store take those it lacks, and BuildStack creates the tagged object that
 * arranges the toasts.
 */
#include "ui/notifications/NotificationTemplates.h"

#include "app/GUIElements.h"
#include "app/dialogs/InitNotificationManagerCommand.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UITexture.h"
#include "engine/overlay/WidgetTween.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/framework/UIResolutionAdapter.h"
#include "ui/notifications/NotificationsManagerView.h"
#include "ui/notifications/SystemNotificationView.h"

namespace cv {
namespace {

// A cell is 8 units higher than a toast, which leaves that much space between neighbours in the
// column.
constexpr float Width = 560, Height = 88, CellHeight = 96, TopMargin = 16;

constexpr auto Root = &TemplateParts::Root;
template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

// Returns the view and hands the object out through root, so callers can go on adding parts to the
// one and references to the other.
std::shared_ptr<SystemNotificationView> Toast(const char* name, GameObject* parent, std::shared_ptr<GameObject>& root) {
    root = Root(name, parent, Width, Height);
    auto view = root->AddComponent<SystemNotificationView>();
    auto background = TemplateParts::Panel(*root, "Background", 0, 0, Width, Height, "NotificationBackground");
    TemplateParts::Panel(*background->GetGameObject(), "Frame", 0, 0, Width, Height, "NotificationFrame");
    view->Background = background;
    // The centre is at -280 + 44 = -236, so the 56 wide icon ends at -208. The label, 440 wide
    // around 40, starts at -180 and ends 20 units before the right edge.
    auto icon = Child<Sprite>(*root, "Icon", -Width / 2 + 44, 0, 56, 56);
    TemplateParts::Picture(*icon, "notification_icon_neutral");
    icon->SetDepth(1);
    view->Icon = icon;
    view->Label = Child<Label>(*root, "Label", 40, 0, Width - 120, Height - 16);
    view->Duration = 4;
    view->NetrualIconName = "notification_icon_neutral";
    view->GoodIconName = "notification_icon_good";
    view->BadIconName = "notification_icon_bad";
    // Fades in when shown; the end of the fade-out closes the window.
    auto fade = root->AddComponent<WidgetTween>();
    fade->SetProperty(WidgetTween::Property::Alpha);
    fade->SetFrom(Vec3(0));
    fade->SetTo(Vec3(1));
    fade->SetDuration(0.25f);
    // The handler belongs to a tween on the view's own object, so it holds the view weakly and
    // does not prolong its life; once the view is gone, a finish does nothing.
    std::weak_ptr<SystemNotificationView> weak = view;
    fade->OnFinished.Add([weak] {
        if (auto held = weak.lock()) held->CloseOnHide();
    });
    view->AppearTween.push_back(fade);
    return view;
}

std::shared_ptr<GameObject> Notification(GameObject* parent) {
    std::shared_ptr<GameObject> root;
    Toast("Notification", parent, root);
    return root;
}

// Both player windows share this layout and differ only in the name of their root.
std::shared_ptr<GameObject> PlayerToast(const char* name, GameObject* parent) {
    std::shared_ptr<GameObject> root;
    auto view = Toast(name, parent, root);
    auto avatarX = -Width / 2 + 44;
    // The avatar stands where the icon of the other toasts does.
    view->Icon.lock()->GetGameObject()->SetActive(false);
    auto fallback = Child<Sprite>(*root, "DefaultAvatar", avatarX, 0, 64, 64);
    TemplateParts::Picture(*fallback, "DefaultAvatar");
    fallback->SetDepth(1);
    // The fallback and the avatar occupy the same place and both start inactive, so the bare
    // template shows neither.
    fallback->GetGameObject()->SetActive(false);
    view->DefaultAvatar = fallback;
    auto avatar = Child<UITexture>(*root, "Avatar", avatarX, 0, 64, 64);
    avatar->GetGameObject()->SetActive(false);
    view->Avatar = avatar;
    auto ok = Child<Button>(*root, "OkButton", Width / 2 - 56, 0, 88, 56);
    Child<Label>(*ok->GetGameObject(), "Text", 0, 0, 80, 48)->SetText("OK");
    TemplateParts::Skin(*ok, "button_primary");
    view->OkButton = ok;
    // The text between the avatar and the button.
    auto label = view->Label.lock();
    // Narrows the label to 340 and centres it at -10, so it runs from -180 to 160. The avatar ends
    // at -204 and the button starts at 180, which keeps the text clear of both.
    label->SetSize(Width - 220, Height - 16);
    label->GetTransform().SetLocalPosition(Vec3(-10, 0, 0));
    return root;
}

}  // namespace

void NotificationTemplates::Register() {
    // The client mode's first step puts the stack's view on the tagged object by this kind.
    Templates::RegisterKind<NotificationsManagerView>(InitNotificationManagerCommand::StackKind);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::Notification), Notification);
    // A template function receives only the parent, so a lambda supplies the name.
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::PlayerNotification),
                              [](GameObject* parent) { return PlayerToast("PlayerNotification", parent); });
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::MobilePlayerNotification),
                              [](GameObject* parent) { return PlayerToast("MobilePlayerNotification", parent); });
}

void NotificationTemplates::AddTo(ResourceStorage& storage) {
    DialogTemplates::AddMissing(storage, {GUIElements::Notification, GUIElements::PlayerNotification,
                                          GUIElements::MobilePlayerNotification});
}

// The pin offset is -16 - 48 = -64, the centre of the first cell, whose upper edge then lies 16
// below the screen's. A parent without a widget leaves the stack unpinned but otherwise complete.
std::shared_ptr<GameObject> NotificationTemplates::BuildStack(GameObject& parent) {
    auto stack = GameObject::Create(StackTag, &parent);
    stack->SetTag(StackTag);
    // The column hangs from the top of the screen, the first toast a margin below its edge.
    if (auto root = parent.GetComponent<Widget>())
        TemplateParts::Pin(*stack, root.get(), Pivot::Top, 0, -TopMargin - CellHeight / 2);
    // Only the measure of the adapter's panel height: disabled, it draws nothing and takes no
    // drawing depth (each toast is drawn by its own window's panel).
    auto panel = stack->AddComponent<ClipPanel>();
    panel->SetEnabled(false);
    auto grid = stack->AddComponent<Grid>();
    grid->CellWidth = Width;
    grid->CellHeight = CellHeight;
    // One toast per line turns the grid into a column with a step of one cell height.
    grid->MaxPerLine = 1;
    auto indicator = GameObject::Create("GridHeightIndicator", stack.get());
    auto adapter = indicator->AddComponent<UIResolutionAdapter>();
    adapter->ParentPanel = panel;
    // Smaller screens pack the column closer.
    adapter->ScaleTable = {{720, 0.75f}, {1080, 1.0f}};
    return stack;
}

}  // namespace cv
