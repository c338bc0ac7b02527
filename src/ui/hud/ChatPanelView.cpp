/*
 * Shows chat lines as labels under a grid and passes submitted text on through a signal. The
 * grid's children are the only record of the lines: adding creates one, clearing switches them
 * off, and reading back walks them.
 */
#include "ui/hud/ChatPanelView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace cv {

void ChatPanelView::Awake() {
    if (auto input = Input.lock()) {
        input->OnSubmitSignal.AddListener([this](const std::string& text) {
            if (text.empty()) return;
            SendSignal.Dispatch(text);
            // Looked up again through the weak pointer: a captured shared one would make the
            // field's own listener keep it alive.
            if (auto field = Input.lock()) field->SetValue("");
        });
    }
    BasePanelView::Awake();
}

void ChatPanelView::AddLine(const std::string& line) {
    auto grid = Lines.lock();
    if (!grid) return;
    auto label = GameObject::Create("Line", grid->GetGameObject())->AddComponent<Label>();
    label->SetPivot(Pivot::Left);
    label->SetSize(grid->CellWidth, LineHeight);
    label->SetText(line);
    grid->Reposition();
}

void ChatPanelView::ClearLines() {
    auto grid = Lines.lock();
    if (!grid) return;
    // Off at once so the next lines take the first cells; gone at the end of the frame.
    for (const auto& child : grid->GetGameObject()->Children()) {
        child->SetActive(false);
        Scene::Current().Destroy(child.get());
    }
    grid->Reposition();
}

std::vector<std::string> ChatPanelView::ShownLines() const {
    std::vector<std::string> lines;
    // Cleared lines can remain children until the frame ends, so the test for active ones keeps
    // them out of the result.
    if (auto grid = Lines.lock())
        for (const auto& child : grid->GetGameObject()->Children())
            if (auto label = child->GetComponent<Label>(); label && child->ActiveSelf()) lines.push_back(label->Text());
    return lines;
}

void ChatPanelView::SetCharacterLimit(int32_t limit) {
    if (auto input = Input.lock()) input->SetCharacterLimit(limit);
}

}  // namespace cv
