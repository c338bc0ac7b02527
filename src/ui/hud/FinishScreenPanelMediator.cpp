/*
 * Joins the finish screen to the model and the application's signals. OnRegister attaches the
 * listeners and OnRemove detaches them by the stored ids. Opening the view leads through its
 * InitializeSignal to Fill, which sets the title and buttons and then the rows; later score
 * changes go straight to ShowEntries and leave title and buttons alone. Confirming reads the
 * scores back from the view, so what is sent is what the rows were last given.
 */
#include "ui/hud/FinishScreenPanelMediator.h"

#include "app/host/IApplicationService.h"
#include "app/signals/SignalOf.h"
#include "model/Model.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "scene/ICameraScrollSwitch.h"

namespace cv {

FinishScreenPanelMediator::FinishScreenPanelMediator(Injector& injector)
    : GuiMediatorOf(injector),
      DomainModel(injector.Get<Model>().get()),
      CameraScroll(injector.TryGet<ICameraScrollSwitch>()),
      Application(injector.TryGet<IApplicationService>()),
      GetFriendsSignal(SignalOf<GetFriendsByTableSignal>(injector)),
      SetFriendsSignal(SignalOf<SetFriendsByTableSignal>(injector)),
      AddFriend(SignalOf<AddFriendSignal>(injector)),
      RemoveFriend(SignalOf<RemoveFriendSignal>(injector)),
      ScoresChanged(SignalOf<ScoresChangedSignal>(injector)),
      ScoringConfirmed(SignalOf<ScoringConfirmedSignal>(injector)),
      MinimizeSignal(SignalOf<MinimizeFinishScreenSignal>(injector)) {}

void FinishScreenPanelMediator::OnRegister() {
    auto& view = GetView();
    if (CameraScroll) CameraScroll->DisableScroll();
    _initialize = view.InitializeSignal.AddListener([this](int32_t playerId) { Fill(playerId); });
    _confirm = view.ConfirmSignal.AddListener([this] { Confirm(); });
    _leave = view.LeaveSignal.AddListener([this] {
        if (Application) Application->ApplicationExit(false);
    });
    _minimize = view.MinimizeSignal.AddListener([this] { MinimizeSignal->Dispatch(); });
    _friend = view.FriendSignal.AddListener([this](int32_t userId, bool isFriend) {
        if (isFriend) {
            AddFriend->Dispatch(userId);
        } else {
            RemoveFriend->Dispatch(userId);
        }
    });
    _friends = SetFriendsSignal->AddListener([this](const std::vector<int32_t>& ids) { GetView().SetFriends(ids); });
    _scores = ScoresChanged->AddListener([this](const std::vector<GamePartyScore>& scores) { ShowEntries(&scores); });
    // Asked only after the SetFriendsSignal listener is in place, so an answer dispatched during
    // this call still reaches the view. Without a content id nothing is asked.
    if (DomainModel->ContentId()) GetFriendsSignal->Dispatch(*DomainModel->ContentId());
}

void FinishScreenPanelMediator::OnRemove() {
    auto& view = GetView();
    view.InitializeSignal.RemoveListener(_initialize);
    view.ConfirmSignal.RemoveListener(_confirm);
    view.LeaveSignal.RemoveListener(_leave);
    view.MinimizeSignal.RemoveListener(_minimize);
    view.FriendSignal.RemoveListener(_friend);
    SetFriendsSignal->RemoveListener(_friends);
    ScoresChanged->RemoveListener(_scores);
    if (CameraScroll) CameraScroll->EnableScroll();
}

void FinishScreenPanelMediator::Fill(int32_t playerId) {
    std::string title;
    // The title stays empty when the screen is opened as finished, or when the model has no player
    // with this id.
    if (playerId != FinishScreenPanelView::Finished)
        if (auto starter = DomainModel->PlayerById(playerId)) title = starter->DisplayName();
    GetView().ShowState(title, playerId != FinishScreenPanelView::Finished && IsScoringMaster());
    const auto& game = DomainModel->CurrentGame();
    const auto party = game ? game->CurrentParty() : nullptr;
    // No game, no party, no scores and an empty score list all become null, which makes
    // ShowEntries list the seated players instead.
    ShowEntries(party && party->Scores() && !party->Scores()->empty() ? &*party->Scores() : nullptr);
}

void FinishScreenPanelMediator::ShowEntries(const std::vector<GamePartyScore>* scores) {
    const auto& me = DomainModel->CurrentPlayer();
    std::vector<FinishScreenPanelView::Entry> entries;
    auto add = [&](GamePartyScore score) {
        // Compared before score is moved into the entry. With no current player no row counts as
        // the player's own, so each one offers the friend toggle.
        const bool mine = me && score.UserId == me->Id();
        entries.push_back({std::move(score), !mine});
    };
    if (scores) {
        for (const auto& score : *scores) add(score);
    } else {
        // Players without a seat are left out; the others start with score 0 and place 0, and the
        // view shows place 0 as empty text.
        for (const auto& player : DomainModel->Players())
            if (player->Seat()) add(GamePartyScore{player->Id(), player->DisplayName(), 0, 0, player->Color()});
    }
    GetView().ShowEntries(entries);
}

void FinishScreenPanelMediator::Confirm() {
    // The button was set up at the last Fill, and the scoring master may have changed since, so
    // the role is read again at the click.
    if (!GetView().IsScoring() || !IsScoringMaster()) return;
    ScoringConfirmed->Dispatch(GetView().Scores());
}

bool FinishScreenPanelMediator::IsScoringMaster() const {
    const auto& me = DomainModel->CurrentPlayer();
    return me && DomainModel->GetScoringMasterId() == me->Id();
}

}  // namespace cv
