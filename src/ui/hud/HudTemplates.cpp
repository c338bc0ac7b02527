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
#include "engine/overlay/OverlayArt.h"
#include "engine/overlay/UITexture.h"
#include "ui/hud/ActionPanelView.h"
#include "ui/hud/ChatPanelView.h"
#include "ui/hud/FinishScreenPanelView.h"
#include "ui/hud/MobileGameScreenView.h"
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

std::shared_ptr<GameObject> FinishScreenPanel(GameObject* parent) {
    const float width = RowWidth + 64, height = 720;
    auto root = Root("FinishScreenPanel", parent, width, height);
    auto view = root->AddComponent<FinishScreenPanelView>();
    auto background = TemplateParts::Panel(*root, "Background", 0, 0, width, height);
    background->SetHitTarget(true);
    view->Title = Child<Label>(*root, "Title", 0, height / 2 - 48, width - 64, 56);
    view->Rows = Column(*root, 0, height / 2 - 130, RowWidth, RowHeight);
    view->SampleRow = ScoreRow;
    view->ConfirmButton = Child<Button>(*root, "ConfirmButton", -120, -height / 2 + 60, 220, 64);
    view->LeaveButton = Child<Button>(*root, "LeaveButton", -120, -height / 2 + 60, 220, 64);
    view->MinimizeButton = Child<Button>(*root, "MinimizeButton", 120, -height / 2 + 60, 220, 64);
    for (const auto& button : {view->ConfirmButton, view->LeaveButton, view->MinimizeButton}) button.lock()->SetDepth(1);
    // Each button's look and the sign of what it does.
    for (const auto& [button, look, sign] : {std::tuple{view->ConfirmButton, "button_primary", "glyph_check"},
                                             std::tuple{view->LeaveButton, "ButtonBackground", "glyph_exit"},
                                             std::tuple{view->MinimizeButton, "ButtonBackground", "glyph_minimize"}}) {
        auto live = button.lock();
        TemplateParts::Skin(*live, look);
        TemplateParts::Picture(*Child<Sprite>(*live->GetGameObject(), "Icon", 0, 0, 40, 40), sign).SetDepth(2);
    }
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
void TurnbasedPanel(GameObject& screen, float halfWidth, float halfHeight) {
    constexpr float size = 96, margin = 16;
    auto object = GameObject::Create("TurnbasedPanel", &screen);
    // The buttons are in place before the view wakes.
    object->SetActive(false);
    object->GetTransform().SetLocalPosition(Vec3(halfWidth - margin - size / 2, halfHeight - margin - size / 2, 0));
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

std::shared_ptr<GameObject> MobileGameScreen(GameObject* parent) {
    auto root = TemplateParts::CoveringRoot("MobileGameScreen", parent);
    auto screen = root->AddComponent<MobileGameScreenView>();
    auto panelObject = GameObject::Create("ActionPanel", root.get());
    // The screen covers its overlay root: the panel runs along its bottom edge.
    auto area = root->GetComponent<Widget>();
    if (area) area->UpdateAnchors();
    const float bottom = area ? -area->Height() / 2 : -540;
    panelObject->GetTransform().SetLocalPosition(Vec3(0, bottom + ActionButtonSize, 0));
    auto panel = panelObject->AddComponent<ActionPanelView>();
    panel->ActionButtonTemplate = [](GameObject* p) { return ActionButton(p, "ActionButton", "ActionButton"); };
    panel->InfoButtonTemplate = [](GameObject* p) { return ActionButton(p, "InfoButton", "InfoButton"); };
    panel->Buttons = TemplateParts::Grid(*panelObject, 0, 0, ActionButtonSize + 8, ActionButtonSize, 0);
    for (int i = 0; i < ActionIconCount; ++i) panel->Icons.push_back(OverlayArt::Picture("action_icon_" + std::to_string(i)));
    screen->ActionPanel = panel;
    TurnbasedPanel(*root, area ? area->Width() / 2 : 960, area ? area->Height() / 2 : 540);
    return root;
}

}  // namespace

void HudTemplates::Register() {
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::MobileGameScreen), MobileGameScreen);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::FinishScreenPanel), FinishScreenPanel);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::ChatPanel), ChatPanel);
}

void HudTemplates::AddTo(ResourceStorage& storage) {
    DialogTemplates::AddMissing(storage, {GUIElements::FinishScreenPanel, GUIElements::ChatPanel, GUIElements::MobileGameScreen});
}

}  // namespace cv
