#include "ui/hud/HudTemplates.h"

#include <tuple>

#include "app/GUIElements.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/TemplateParts.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/LocalizeLabel.h"
#include "engine/overlay/OverlayArt.h"
#include "engine/overlay/UITexture.h"
#include "ui/hud/ActionPanelView.h"
#include "ui/hud/ChatPanelView.h"
#include "ui/hud/FinishScreenPanelView.h"
#include "ui/hud/MobileGameScreenView.h"
#include "ui/hud/PhoneHudTemplates.h"
#include "ui/hud/StepsPanelView.h"
#include "ui/hud/TurnbasedPanelView.h"

namespace cv {
namespace {

constexpr auto Root = &TemplateParts::Root;
template <class W>
constexpr auto Child = &TemplateParts::Child<W>;

constexpr float RowWidth = 640, RowHeight = 56;

std::shared_ptr<cv::Grid> Column(GameObject& root, float x, float y, float cellWidth, float cellHeight) {
    return TemplateParts::Grid(root, x, y, cellWidth, cellHeight, 1);
}

FinishScreenPanelView::Row ScoreRow(GameObject* parent) {
    FinishScreenPanelView::Row row;
    row.Object = GameObject::Create("Row", parent);
    row.Object->SetActive(false);
    row.Object->AddComponent<Widget>()->SetSize(RowWidth, RowHeight);
    row.Place = Child<Label>(*row.Object, "Place", -280, 0, 60, 48);
    row.Name = Child<Label>(*row.Object, "Name", -60, 0, 360, 48);
    row.Points = Child<Label>(*row.Object, "Points", 180, 0, 100, 48);
    auto toggle = Child<Toggle>(*row.Object, "Friend", 280, 0, 48, 48);
    toggle->Checkmark = Child<Sprite>(*toggle->GetGameObject(), "Checkmark", 0, 0, 40, 40);
    TemplateParts::Box(*toggle);
    row.Friend = toggle;
    return row;
}

// A button of the finish screen: its look, the sign of what it does and its caption beside it.
std::shared_ptr<Button> FinishButton(GameObject& root, const char* name, float x, float y, const char* caption,
                                     const char* look, const char* sign) {
    constexpr float width = 220, height = 64, icon = 40;
    auto button = Child<Button>(root, name, x, y, width, height);
    button->SetDepth(1);
    auto label = Child<Label>(*button->GetGameObject(), "Caption", icon / 2, 0, width - icon - 24, height - 16);
    label->SetDepth(2);
    label->GetGameObject()->AddComponent<LocalizeLabel>(caption);
    TemplateParts::Skin(*button, look);
    TemplateParts::Picture(*Child<Sprite>(*button->GetGameObject(), "Icon", -width / 2 + icon / 2 + 12, 0, icon, icon), sign)
        .SetDepth(2);
    return button;
}

// The finish screen fits the smallest screen the overlay lays out for (720 high) with room
// around it: the title, the rows under it and the buttons along its bottom, inside its frame.
std::shared_ptr<GameObject> FinishScreenPanel(GameObject* parent) {
    const float width = RowWidth + 64, height = 600;
    auto root = Root("FinishScreenPanel", parent, width, height);
    auto view = root->AddComponent<FinishScreenPanelView>();
    auto background = TemplateParts::Panel(*root, "Background", 0, 0, width, height);
    background->SetHitTarget(true);
    auto title = Child<Label>(*root, "Title", 0, height / 2 - 48, width - 64, 56);
    title->SetFontSize(28);
    title->SetDepth(1);
    view->Title = title;
    view->Rows = Column(*root, 0, height / 2 - 120, RowWidth, RowHeight);
    view->SampleRow = ScoreRow;
    const float buttons = -height / 2 + 56;
    view->ConfirmButton = FinishButton(*root, "ConfirmButton", -120, buttons, "finish_screen_confirm", "button_primary", "glyph_check");
    view->LeaveButton = FinishButton(*root, "LeaveButton", -120, buttons, "finish_screen_leave", "ButtonBackground", "glyph_exit");
    view->MinimizeButton =
        FinishButton(*root, "MinimizeButton", 120, buttons, "finish_screen_minimize", "ButtonBackground", "glyph_minimize");
    return root;
}

std::shared_ptr<GameObject> ChatPanel(GameObject* parent) {
    const float width = 420, height = 360, inputHeight = 48;
    auto root = Root("ChatPanel", parent, width, height);
    auto view = root->AddComponent<ChatPanelView>();
    TemplateParts::Panel(*root, "Background", 0, 0, width, height, "ChatBackground");
    view->Lines = Column(*root, 0, height / 2 - view->LineHeight / 2, width - 24, view->LineHeight);
    auto input = Child<InputField>(*root, "Input", 0, -height / 2 + inputHeight / 2, width - 24, inputHeight);
    input->TextLabel = Child<Label>(*input->GetGameObject(), "Text", 0, 0, width - 40, inputHeight - 8);
    TemplateParts::Field(*input);
    view->Input = input;
    return root;
}

constexpr float ActionButtonSize = 96;
// The action panel's icon ids run below this.
constexpr int ActionIconCount = 29;

// One button of the action panel: its picture, the icon on it and the short label under it.
ActionPanelView::ButtonParts ActionButton(GameObject* parent, const char* name, const char* sprite) {
    ActionPanelView::ButtonParts parts;
    auto object = GameObject::Create(name, parent);
    object->SetActive(false);
    auto picture = object->AddComponent<Sprite>();
    picture->SetSize(ActionButtonSize, ActionButtonSize);
    TemplateParts::Picture(*picture, sprite, Sprite::Type::Sliced);
    parts.Button = object->AddComponent<Button>();
    parts.Button->SetSize(ActionButtonSize, ActionButtonSize);
    parts.Button->SetDepth(1);
    // Information tiles take no presses: only the action buttons light and sink.
    if (std::string_view(sprite) == "ActionButton") parts.Button->SetStateSprites("ActionButton_hover", "ActionButton_pressed");
    auto icon = Child<UITexture>(*object, "Icon", 0, 8, 64, 64);
    icon->SetDepth(2);
    parts.Icon = icon;
    auto label = Child<Label>(*object, "Value", 0, -34, ActionButtonSize, 28);
    label->SetDepth(3);
    parts.Label = label;
    return parts;
}

// The turn-based panel in the screen's top right corner: the menu button and, under it, the
// end-turn button.
void TurnbasedPanel(GameObject& screen, Widget* area) {
    // Its top stays below the camera's fly-time label, which the table draws in the screen's
    // top right corner (10 to 60 pixels down) while the view flies to a seat.
    constexpr float size = 96, margin = 16, top = 80;
    auto object = GameObject::Create("TurnbasedPanel", &screen);
    // The buttons are in place before the view wakes.
    object->SetActive(false);
    TemplateParts::Pin(*object, area, Pivot::TopRight, -margin - size / 2, -top - size / 2);
    auto view = object->AddComponent<TurnbasedPanelView>();
    auto button = [&](const char* name, float y, const char* text, const char* look) {
        auto made = Child<Button>(*object, name, 0, y, size, size);
        made->SetDepth(1);
        auto label = Child<Label>(*made->GetGameObject(), "Text", 0, 0, size - 8, size - 8);
        label->SetDepth(2);
        label->SetText(text);
        TemplateParts::Skin(*made, look)->GetGameObject()->SetName("Background");
        return made;
    };
    view->MenuButton = button("TurnMenuButton", 0, "", "ActionButton");
    TemplateParts::Picture(*Child<Sprite>(*view->MenuButton.lock()->GetGameObject(), "Icon", 0, 0, 56, 56), "glyph_turn")
        .SetDepth(2);
    view->EndTurnButton = button("EndTurnButton", -size - margin, "End turn", "button_primary");
    object->SetActive(true);
}

// The side margin the action panel keeps clear: the corners' buttons (the hand's toggle, the
// turn-based panel's) stand there.
constexpr float CornerRoom = 128;

// The steps panel at the top of the screen's middle: the current step's button, with its title.
void StepsPanel(GameObject& screen, Widget* area) {
    constexpr float width = 280, height = 72, margin = 16;
    auto object = GameObject::Create("StepsPanel", &screen);
    // The button is in place before the view wakes.
    object->SetActive(false);
    TemplateParts::Pin(*object, area, Pivot::Top, 0, -margin - height / 2);
    auto view = object->AddComponent<StepsPanelView>();
    auto button = Child<Button>(*object, "StepButton", 0, 0, width, height);
    button->SetDepth(1);
    auto label = Child<Label>(*button->GetGameObject(), "Text", 0, 0, width - 16, height - 8);
    label->SetDepth(2);
    TemplateParts::Skin(*button, "ActionButton")->GetGameObject()->SetName("Background");
    view->StepButton = button;
    view->StepLabel = label;
    object->SetActive(true);
}

std::shared_ptr<GameObject> MobileGameScreen(GameObject* parent) {
    auto root = TemplateParts::CoveringRoot("MobileGameScreen", parent);
    auto screen = root->AddComponent<MobileGameScreenView>();
    auto area = root->GetComponent<Widget>();
    // The panel runs along the screen's bottom edge.
    auto panelObject = GameObject::Create("ActionPanel", root.get());
    TemplateParts::Pin(*panelObject, area.get(), Pivot::Bottom, 0, ActionButtonSize);
    auto panel = panelObject->AddComponent<ActionPanelView>();
    panel->ActionButtonTemplate = [](GameObject* p) { return ActionButton(p, "ActionButton", "ActionButton"); };
    panel->InfoButtonTemplate = [](GameObject* p) { return ActionButton(p, "InfoButton", "InfoButton"); };
    panel->Buttons = TemplateParts::Grid(*panelObject, 0, 0, ActionButtonSize + 8, ActionButtonSize, 0);
    panel->SideMargin = CornerRoom;
    for (int i = 0; i < ActionIconCount; ++i) panel->Icons.push_back(OverlayArt::Picture("action_icon_" + std::to_string(i)));
    screen->ActionPanel = panel;
    TurnbasedPanel(*root, area.get());
    StepsPanel(*root, area.get());
    PhoneHudTemplates::AddPanels(*root, area.get(), *screen);
    return root;
}

}  // namespace

void HudTemplates::Register() {
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::MobileGameScreen), MobileGameScreen);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::FinishScreenPanel), FinishScreenPanel);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::ChatPanel), ChatPanel);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::CustomStatusPanel), PhoneHudTemplates::CustomStatusPanel);
}

void HudTemplates::AddTo(ResourceStorage& storage) {
    DialogTemplates::AddMissing(storage, {GUIElements::FinishScreenPanel, GUIElements::ChatPanel, GUIElements::MobileGameScreen,
                                         GUIElements::CustomStatusPanel});
}

}  // namespace cv
