/*
 * Builds the bug-report panel and the table-size dialog in code and registers each builder under
 * the path of its GUIElements entry. A builder makes an inactive root under the given parent, adds
 * the view component, then creates the controls and stores them in the view's fields, so the view
 * need not look them up by name. Positions are local to the parent object and mostly derived from
 * the window's width and height. Depths are set before a part is skinned, because the skinning
 * helpers read them.
 */
#include "ui/dialogs/ToolDialogTemplates.h"

#include "app/GUIElements.h"
#include "core/resources/ResourceStorage.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/InputField.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/LocalizeLabel.h"
#include "engine/overlay/ScrollBar.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/Toggle.h"
#include "engine/overlay/WindowTemplate.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/FoundBugPanelView.h"
#include "ui/dialogs/TableResolutionDialogView.h"
#include "ui/dialogs/TemplateParts.h"

namespace cv {
namespace {

// Shortens the calls below. A function pointer carries no default arguments, so a call through it
// has to pass every argument.
template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

constexpr auto CaptionButton = &TemplateParts::CaptionButton;

// The bug button in the corner; the form opens above it, the note beside it.
std::shared_ptr<GameObject> FoundBugPanel(GameObject* parent) {
    const float formWidth = 480, formHeight = 300;
    // The root is as large as the button. On an overlay of 1920 by 1080 it is placed at (-912,
    // -492), which leaves 16 units between the button and the screen's left and bottom edges.
    auto root = TemplateParts::Root("FoundBugPanel", parent, 64, 64);
    // The button keeps to the screen's bottom left corner, clear of the table; the form and
    // the note open above it, their left edges on its left edge.
    if (auto* overlay = root->GetComponent<Widget>()->Root())
        root->GetTransform().SetLocalPosition(Vec3(-overlay->Width() / 2 + 48, -overlay->Height() / 2 + 48, 0));
    auto view = root->AddComponent<FoundBugPanelView>();
    view->Button = TemplateParts::SpriteButton(*root, "Button", 0, 0, 64, 64, "icon_bug", 1);

    // The centre is at x = 480 / 2 - 32 = 208, so the left edge is at 208 - 240 = -32, the
    // button's own left edge. The bottom edge is at y = 32, the button's top. The note below uses
    // the same sums with its halves, 180 and 80.
    auto form = TemplateParts::Panel(*root, "Form", formWidth / 2 - 32, 32 + formHeight / 2, formWidth, formHeight);
    form->SetHitTarget(true);
    form->SetDepth(1);
    view->Form = form;
    auto& formObject = *form->GetGameObject();
    auto input = Child<InputField>(formObject, "Input", 0, 40, formWidth - 48, 160);
    input->SetDepth(2);
    input->SetCharacterLimit(2000);
    auto text = Child<Label>(*input->GetGameObject(), "Text", 0, 0, formWidth - 64, 150);
    text->SetDepth(3);
    input->TextLabel = text;
    TemplateParts::Field(*input);
    view->Input = input;
    auto checkbox = Child<Toggle>(formObject, "ScreenshotCheckbox", -formWidth / 2 + 48, -formHeight / 2 + 40, 40, 40);
    checkbox->SetDepth(2);
    auto mark = Child<Sprite>(*checkbox->GetGameObject(), "Checkmark", 0, 0, 32, 32);
    TemplateParts::Picture(*mark, "checkmark");
    mark->SetDepth(3);
    checkbox->Checkmark = mark;
    // Box reads Checkmark, so the mark is assigned first; since it already has a picture, Box
    // leaves that as it is.
    TemplateParts::Box(*checkbox);
    Child<Label>(formObject, "ScreenshotCaption", -formWidth / 2 + 150, -formHeight / 2 + 40, 160, 40)
        ->GetGameObject()
        ->AddComponent<LocalizeLabel>("bug_attach_screenshot");
    view->ScreenshotCheckbox = checkbox;
    view->SendButton = CaptionButton(formObject, "SendButton", formWidth / 2 - 90, -formHeight / 2 + 40, 140, "bug_send");
    view->CloseButton = TemplateParts::SpriteButton(formObject, "CloseButton", formWidth / 2 - 24, formHeight / 2 - 24, 32, 32,
                                                    "icon_close", 2);

    auto info = TemplateParts::Panel(*root, "Info", 180 - 32, 32 + 80, 360, 160);
    info->SetHitTarget(true);
    info->SetDepth(1);
    Child<Label>(*info->GetGameObject(), "Text", 0, 24, 320, 80)->GetGameObject()->AddComponent<LocalizeLabel>("bug_report_sent");
    view->Info = info->GetGameObject()->weak_from_this();
    view->InfoButton = CaptionButton(*info->GetGameObject(), "InfoButton", 0, -48, 120, "ok");
    return root;
}

std::shared_ptr<GameObject> TableResolution(GameObject* parent) {
    const float width = 520, height = 300;
    auto root = TemplateParts::Root("TableResolution", parent, width, height);
    auto view = root->AddComponent<TableResolutionDialogView>();
    auto background = TemplateParts::Panel(*root, "Background", 0, 0, width, height);
    background->SetHitTarget(true);
    Child<Label>(*root, "Title", 0, height / 2 - 36, width - 32, 40)
        ->GetGameObject()
        ->AddComponent<LocalizeLabel>("context_menu_change_table_resolution");
    // Makes one row at height y and returns the parts the view needs. Across the 520 wide window
    // the caption spans -250 to -130, the bar -100 to 100 and the label 110 to 250, so they don't
    // overlap.
    auto slider = [&](const std::string& name, float y, const std::string& key) {
        Child<Label>(*root, name + "Caption", -width / 2 + 70, y, 120, 40)->GetGameObject()->AddComponent<LocalizeLabel>(key);
        auto bar = Child<ScrollBar>(*root, name + "Scroll", 0, y, 200, 32);
        bar->SetDepth(1);
        bar->SetBarSize(0.1f);
        bar->SetDirection(ScrollBar::Direction::Horizontal);
        // Comes after the depth and direction: the knob goes one depth above the bar, and a
        // horizontal bar sizes it from its height, 32 * 1.25 = 40.
        TemplateParts::Slider(*bar);
        auto label = Child<Label>(*root, name + "Label", width / 2 - 80, y, 140, 40);
        label->SetDepth(1);
        return std::make_pair(bar, label);
    };
    auto [widthScroll, widthLabel] = slider("Width", 40, "table_width");
    auto [lengthScroll, lengthLabel] = slider("Length", -30, "table_length");
    view->WidthScroll = widthScroll;
    view->WidthLabel = widthLabel;
    view->LengthScroll = lengthScroll;
    view->LengthLabel = lengthLabel;
    view->ApplyButton = CaptionButton(*root, "ApplyButton", -90, -height / 2 + 44, 150, "apply");
    view->CancelButton = CaptionButton(*root, "CancelButton", 90, -height / 2 + 44, 150, "cancel");
    return root;
}

}  // namespace

void ToolDialogTemplates::Register() {
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::FoundBugPanel), FoundBugPanel);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::TableResolution), TableResolution);
}

// Names the same two elements as Register; keep both lists in step when adding a dialog.
void ToolDialogTemplates::AddTo(ResourceStorage& storage) {
    DialogTemplates::AddMissing(storage, {GUIElements::FoundBugPanel, GUIElements::TableResolution});
}

}  // namespace cv
