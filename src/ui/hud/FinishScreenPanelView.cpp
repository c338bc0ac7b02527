/*
 * Keeps the rows, the entries they show and the friend list in step by index: row i shows entry i.
 * Initialize records the state and signals it, and the listener answers with ShowState and
 * ShowEntries. Rows are made on demand and reused, while friend marks are kept by user id and so
 * survive a change of order.
 */
#include "ui/hud/FinishScreenPanelView.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"

namespace cv {

void FinishScreenPanelView::Awake() {
    WireButton(ConfirmButton, ConfirmSignal);
    WireButton(LeaveButton, LeaveSignal);
    WireButton(MinimizeButton, MinimizeSignal);
    ViewBehaviour::Awake();
}

void FinishScreenPanelView::WireButton(const std::weak_ptr<Button>& button, Signal<>& signal) {
    // The listener holds signal by reference, so pass a member of the view, not a local object.
    if (auto widget = button.lock()) widget->OnClickSignal.AddListener([&signal] { signal.Dispatch(); });
}

void FinishScreenPanelView::Initialize(int32_t playerId) {
    // Stored before the dispatch because listeners call ShowState, which reads IsScoring from it.
    _playerId = playerId;
    InitializeSignal.Dispatch(playerId);
}

void FinishScreenPanelView::ShowState(const std::string& title, bool mayConfirm) {
    if (auto label = Title.lock()) label->SetText(Label::Escape(title));
    if (auto confirm = ConfirmButton.lock()) {
        // The template puts the confirm and leave buttons in the same place, so exactly one of
        // them is active in either state.
        confirm->GetGameObject()->SetActive(IsScoring());
        confirm->SetIsEnabled(IsScoring() && mayConfirm);
    }
    if (auto leave = LeaveButton.lock()) leave->GetGameObject()->SetActive(!IsScoring());
}

// Makes the missing rows up to index. The reference holds only until a later call adds rows, since
// the vector may then move them.
FinishScreenPanelView::Row& FinishScreenPanelView::RowAt(size_t index) {
    while (_rows.size() <= index) {
        auto grid = Rows.lock();
        Row row = grid && SampleRow ? SampleRow(grid->GetGameObject()) : Row{};
        if (auto toggle = row.Friend.lock()) {
            // The listener keeps the row's index, not a user id: when row 2 is reused for another
            // player, its toggle reports the user now in entry 2.
            const size_t at = _rows.size();
            toggle->OnChangeSignal.AddListener([this, at](bool isFriend) {
                if (_settingFriends || at >= _entries.size()) return;
                const int32_t userId = _entries[at].Score.UserId;
                if (isFriend) {
                    _friends.push_back(userId);
                } else {
                    _friends.erase(std::remove(_friends.begin(), _friends.end(), userId), _friends.end());
                }
                FriendSignal.Dispatch(userId, isFriend);
            });
        }
        _rows.push_back(std::move(row));
    }
    return _rows[index];
}

void FinishScreenPanelView::ShowEntries(const std::vector<Entry>& entries) {
    _entries = entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& score = entries[i].Score;
        Row& row = RowAt(i);
        if (row.Object) row.Object->SetActive(true);
        if (auto name = row.Name.lock()) name->SetText(Label::Escape(score.UserName));
        if (auto points = row.Points.lock()) points->SetText(std::to_string(score.Score));
        if (auto place = row.Place.lock()) place->SetText(score.Place > 0 ? std::to_string(score.Place) : "");
        if (auto toggle = row.Friend.lock()) toggle->GetGameObject()->SetActive(entries[i].MayBefriend);
    }
    // Surplus rows are hidden, not removed: four entries after six leave rows 4 and 5 inactive for
    // later use.
    for (size_t i = entries.size(); i < _rows.size(); ++i)
        if (_rows[i].Object) _rows[i].Object->SetActive(false);
    // Reused rows may now show other users, so their marks are set again from the kept list.
    SetFriends(_friends);
    if (auto grid = Rows.lock()) grid->Reposition();
}

void FinishScreenPanelView::SetFriends(const std::vector<int32_t>& userIds) {
    _friends = userIds;
    // While this is set, the toggles' change listeners return early, so marks set here neither
    // alter the list nor reach FriendSignal.
    _settingFriends = true;
    for (size_t i = 0; i < _entries.size() && i < _rows.size(); ++i)
        if (auto toggle = _rows[i].Friend.lock()) toggle->SetValue(IsFriend(_entries[i].Score.UserId));
    _settingFriends = false;
}

std::vector<GamePartyScore> FinishScreenPanelView::Scores() const {
    std::vector<GamePartyScore> scores;
    for (const auto& entry : _entries) scores.push_back(entry.Score);
    return scores;
}

bool FinishScreenPanelView::IsFriend(int32_t userId) const {
    return std::find(_friends.begin(), _friends.end(), userId) != _friends.end();
}

}  // namespace cv
