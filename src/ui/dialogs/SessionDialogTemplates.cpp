/*
 * Builds the log-in, demo retry and alert dialogs in code. Each builder makes a root of fixed
 * size, adds the view and a background that takes hits, then creates the controls and stores them
 * in the view's fields, through which the view reaches them. Register ties the builders to the
 * paths of their window ids, and AddTo passes the same ids on for the store.
 */
#include "ui/dialogs/SessionDialogTemplates.h"

#include "app/GUIElements.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/InputField.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/AlertDialogView.h"
#include "ui/dialogs/DemoGameRetryDialogView.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/dialogs/LoginDialogView.h"
#include "ui/framework/UIBetterTable.h"

namespace cv {
namespace {

constexpr auto Root = &TemplateParts::Root;
template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

// Builds a 420 by 56 input with its text label as a child. The label is 20 units narrower and 8
// lower than the field, so the text keeps clear of the frame.
std::shared_ptr<InputField> Field(GameObject& parent, const char* name, float y) {
    auto field = Child<InputField>(parent, name, 0, y, 420, 56);
    field->TextLabel = Child<Label>(*field->GetGameObject(), "Text", 0, 0, 400, 48);
    TemplateParts::Field(*field);
    return field;
}

std::shared_ptr<GameObject> LoginDialog(GameObject* parent) {
    auto root = Root("LoginDialog", parent, 560, 420);
    auto view = root->AddComponent<LoginDialogView>();
    auto background = TemplateParts::Panel(*root, "Background", 0, 0, 560, 420);
    background->SetHitTarget(true);
    view->Background = background;
    view->LoginLabel = Field(*root, "Login", 110);
    auto password = Field(*root, "Password", 40);
    // Only this field is masked; the login above it comes from the same helper and shows its text.
    password->SetMasked(true);
    view->PasswordLabel = password;
    view->LoginButton = Child<Button>(*root, "LoginButton", -110, -60, 200, 64);
    view->LoginAsGuestButton = Child<Button>(*root, "LoginAsGuestButton", 110, -60, 200, 64);
    view->UserLoginButton = Child<Button>(*root, "UserLoginButton", -110, -150, 200, 48);
    view->DebugLoginButton = Child<Button>(*root, "DebugLoginButton", 110, -150, 200, 48);
    // The locks are not checked: this relies on the root's tree keeping the buttons just made
    // alive. Log-in alone gets the primary skin, the other three the default one.
    TemplateParts::Skin(*view->LoginButton.lock(), "button_primary");
    for (const auto& button : {view->LoginAsGuestButton, view->UserLoginButton, view->DebugLoginButton})
        TemplateParts::Skin(*button.lock());
    return root;
}

std::shared_ptr<GameObject> DemoGameRetryDialog(GameObject* parent) {
    auto root = Root("DemoGameRetryDialog", parent, 480, 260);
    auto view = root->AddComponent<DemoGameRetryDialogView>();
    auto background = TemplateParts::Panel(*root, "Background", 0, 0, 480, 260);
    background->SetHitTarget(true);
    view->Background = background;
    auto retry = Child<Button>(*root, "RetryButton", 0, -60, 220, 64);
    TemplateParts::Skin(*retry, "button_primary");
    TemplateParts::Picture(*Child<Sprite>(*retry->GetGameObject(), "Icon", 0, 0, 40, 40), "glyph_refresh").SetDepth(1);
    // The listener sits on a button inside the dialog, so it holds the view weakly: a strong
    // pointer would let the button keep the view alive. A click after the view has gone does
    // nothing.
    std::weak_ptr<DemoGameRetryDialogView> weak = view;
    retry->OnClickSignal.AddListener([weak] {
        if (auto v = weak.lock()) v->OnRetryClickSignal.Dispatch();
    });
    return root;
}

// Builds an empty table at x = 0. Its children are placed by the table, in at most `columns`
// columns; 1 stacks them, and 0 sets no limit, which keeps them in one row.
std::shared_ptr<UIBetterTable> Table(GameObject& parent, const char* name, float y, int32_t columns, float paddingY) {
    auto object = GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(Vec3(0, y, 0));
    auto table = object->AddComponent<UIBetterTable>();
    table->columns = columns;
    table->padding = Vec2(0, paddingY);
    return table;
}

std::shared_ptr<GameObject> MobileAlertDialog(GameObject* parent) {
    auto root = Root("MobileAlertDialog", parent, 640, 360);
    auto view = root->AddComponent<AlertDialogView>();
    TemplateParts::Panel(*root, "Background", 0, 0, 640, 360)->SetHitTarget(true);
    // The message with the progress indicator under it, centred on the upper part.
    auto message = Table(*root, "MessageGrid", 50, 1, 8);
    view->MessageGrid = message;
    view->MessageLabel = Child<Label>(*message->GetGameObject(), "Message", 0, 0, 580, 160);
    // A child of the same table as the message, added after it, so that the table places it
    // underneath. It starts hidden, and the view gets the object itself to switch it on.
    auto stub = GameObject::Create("ProgressStub", message->GetGameObject());
    auto spinner = stub->AddComponent<Sprite>();
    spinner->SetSize(64, 64);
    TemplateParts::Picture(*spinner, "loading");
    stub->SetActive(false);
    view->ProgressStub = stub;
    // One row: the cells of a row share the x of their own boxes, so Yes lies left of its
    // object's origin and No right of it.
    auto buttons = Table(*root, "ButtonsGrid", -152, 0, 0);
    view->ButtonsGrid = buttons;
    auto yes = Child<Button>(*buttons->GetGameObject(), "YesBtn", 0, 0, 200, 64);
    yes->SetDepth(2);
    yes->SetPivot(Pivot::Right);
    view->YesBtn = yes;
    // The button's pivot is its right edge, so its box runs from -200 to 0 and the caption has to
    // sit at -100 to be in the middle.
    view->YesText = Child<Label>(*yes->GetGameObject(), "Text", -100, 0, 180, 48);
    auto no = Child<Button>(*buttons->GetGameObject(), "NoBtn", 0, 0, 200, 64);
    no->SetDepth(2);
    no->SetPivot(Pivot::Left);
    view->NoBtn = no;
    // The mirror case: the box runs from 0 to 200, so its middle is at 100.
    view->NoText = Child<Label>(*no->GetGameObject(), "Text", 100, 0, 180, 48);
    TemplateParts::Skin(*yes, "button_primary");
    TemplateParts::Skin(*no);
    return root;
}

}  // namespace

// A dialog added here needs its id in AddTo as well, or it is not among those offered to the
// store.
void SessionDialogTemplates::Register() {
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::MobileAlertDialog), MobileAlertDialog);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::LoginDialog), LoginDialog);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::DemoGameRetryDialog), DemoGameRetryDialog);
}

void SessionDialogTemplates::AddTo(ResourceStorage& storage) {
    DialogTemplates::AddMissing(storage, {GUIElements::LoginDialog, GUIElements::DemoGameRetryDialog, GUIElements::MobileAlertDialog});
}

}  // namespace cv
