#pragma once
// The finish screen: one row per player of the party (name, points, place and, for the
// other players, a friend toggle), a title, and the confirm, leave and minimise buttons. It
// has two states: scoring (opened for the player who started it), where only the scoring
// master may confirm the scores shown, and finished (opened with -1), where the party's
// result is final and the player may leave the table. The command that opens it calls
// Initialize, once for each state it asks for; the mediator fills it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/overlay/Button.h"
#include "engine/overlay/Grid.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Toggle.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"
#include "service/records/TableRecords.h"

namespace cv {

class FinishScreenPanelView : public ViewBehaviour {
public:
    // The player id the screen was opened for: finished.
    static constexpr int32_t Finished = -1;

    // The widgets of one row.
    struct Row {
        std::shared_ptr<GameObject> Object;
        std::weak_ptr<Label> Name;
        std::weak_ptr<Label> Points;
        std::weak_ptr<Label> Place;
        std::weak_ptr<cv::Toggle> Friend;
    };
    // What a row shows.
    struct Entry {
        GamePartyScore Score;
        // Whether the row offers the friend toggle (not on the local player's own row).
        bool MayBefriend = false;
    };

    // Makes one row under the given parent, inactive (the template's sample row).
    std::function<Row(GameObject*)> SampleRow;
    std::weak_ptr<cv::Grid> Rows;
    std::weak_ptr<Label> Title;
    std::weak_ptr<Button> ConfirmButton;
    std::weak_ptr<Button> LeaveButton;
    std::weak_ptr<Button> MinimizeButton;

    // The player id of each Initialize (a player id, or Finished).
    Signal<int32_t> InitializeSignal;
    Signal<> ConfirmSignal;
    Signal<> LeaveSignal;
    Signal<> MinimizeSignal;
    // The player's choice on a row's toggle: the user id and whether that user is now a friend.
    Signal<int32_t, bool> FriendSignal;

    void Initialize(int32_t playerId);
    int32_t PlayerId() const { return _playerId; }
    bool IsScoring() const { return _playerId != Finished; }

    // Shows the state of the last Initialize: the title, and which buttons are offered.
    void ShowState(const std::string& title, bool mayConfirm);
    // Shows the entries in order, keeping the friend marks of users shown before.
    void ShowEntries(const std::vector<Entry>& entries);
    // Marks exactly these users as friends, without reporting it as the player's choice.
    void SetFriends(const std::vector<int32_t>& userIds);

    // The scores shown, in order.
    std::vector<GamePartyScore> Scores() const;
    bool IsFriend(int32_t userId) const;

protected:
    void Awake() override;

private:
    void WireButton(const std::weak_ptr<Button>& button, Signal<>& signal);
    Row& RowAt(size_t index);

    int32_t _playerId = Finished;
    std::vector<Row> _rows;
    std::vector<Entry> _entries;
    std::vector<int32_t> _friends;
    bool _settingFriends = false;
};

}  // namespace cv
