#include "ui/hud/HudTemplates.h"

#include "app/GUIElements.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/hud/ChatPanelView.h"
#include "ui/hud/FinishScreenPanelView.h"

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
    row.Friend = toggle;
    return row;
}

std::shared_ptr<GameObject> FinishScreenPanel(GameObject* parent) {
    const float width = RowWidth + 64, height = 720;
    auto root = Root("FinishScreenPanel", parent, width, height);
    auto view = root->AddComponent<FinishScreenPanelView>();
    auto background = Child<Sprite>(*root, "Background", 0, 0, width, height);
    background->SetSpriteName("DialogBackground");
    background->SetHitTarget(true);
    view->Title = Child<Label>(*root, "Title", 0, height / 2 - 48, width - 64, 56);
    view->Rows = Column(*root, 0, height / 2 - 130, RowWidth, RowHeight);
    view->SampleRow = ScoreRow;
    view->ConfirmButton = Child<Button>(*root, "ConfirmButton", -120, -height / 2 + 60, 220, 64);
    view->LeaveButton = Child<Button>(*root, "LeaveButton", -120, -height / 2 + 60, 220, 64);
    view->MinimizeButton = Child<Button>(*root, "MinimizeButton", 120, -height / 2 + 60, 220, 64);
    for (const auto& button : {view->ConfirmButton, view->LeaveButton, view->MinimizeButton}) button.lock()->SetDepth(1);
    return root;
}

std::shared_ptr<GameObject> ChatPanel(GameObject* parent) {
    const float width = 420, height = 360, inputHeight = 48;
    auto root = Root("ChatPanel", parent, width, height);
    auto view = root->AddComponent<ChatPanelView>();
    auto background = Child<Sprite>(*root, "Background", 0, 0, width, height);
    background->SetSpriteName("ChatBackground");
    view->Lines = Column(*root, 0, height / 2 - view->LineHeight / 2, width - 24, view->LineHeight);
    auto input = Child<InputField>(*root, "Input", 0, -height / 2 + inputHeight / 2, width - 24, inputHeight);
    input->TextLabel = Child<Label>(*input->GetGameObject(), "Text", 0, 0, width - 40, inputHeight - 8);
    view->Input = input;
    return root;
}

}  // namespace

void HudTemplates::Register() {
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::FinishScreenPanel), FinishScreenPanel);
    WindowTemplates::Register(DialogTemplates::PathOf(GUIElements::ChatPanel), ChatPanel);
}

void HudTemplates::AddTo(ResourceStorage& storage) {
    DialogTemplates::AddMissing(storage, {GUIElements::FinishScreenPanel, GUIElements::ChatPanel});
}

}  // namespace cv
