#pragma once
// The finish screen's mediator. While the screen is shown the table's wheel zoom is off,
// and it asks once for the local player's friends at the table. Each Initialize of the view
// fills it from the model: the party's scores (or, while the party has none, a blank row
// for each seated player), the title (the name of the player who started the scoring) and,
// while scoring, the confirm button for the scoring master alone. New scores from the
// scoring master replace the rows. The view's choices become signals: confirm sends the
// scores shown, a friend toggle adds or removes that friend, minimise minimises the
// screen, and leave (once the party is finished) exits to the game page.
#include <memory>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "ui/framework/GuiMediator.h"
#include "ui/hud/FinishScreenPanelView.h"

namespace cv {

class ICameraScrollSwitch;
class IApplicationService;
class Model;

class FinishScreenPanelMediator final : public GuiMediatorOf<FinishScreenPanelView> {
public:
    explicit FinishScreenPanelMediator(Injector& injector);

    Model* DomainModel = nullptr;
    // May be none.
    std::shared_ptr<ICameraScrollSwitch> CameraScroll;
    std::shared_ptr<IApplicationService> Application;
    std::shared_ptr<GetFriendsByTableSignal> GetFriendsSignal;
    std::shared_ptr<SetFriendsByTableSignal> SetFriendsSignal;
    std::shared_ptr<AddFriendSignal> AddFriend;
    std::shared_ptr<RemoveFriendSignal> RemoveFriend;
    std::shared_ptr<ScoresChangedSignal> ScoresChanged;
    std::shared_ptr<ScoringConfirmedSignal> ScoringConfirmed;
    std::shared_ptr<MinimizeFinishScreenSignal> MinimizeSignal;

    void OnRegister() override;
    void OnRemove() override;

private:
    void Fill(int32_t playerId);
    void ShowEntries(const std::vector<GamePartyScore>* scores);
    void Confirm();
    bool IsScoringMaster() const;

    ListenerId _initialize = 0, _confirm = 0, _leave = 0, _minimize = 0, _friend = 0;
    ListenerId _friends = 0, _scores = 0;
};

}  // namespace cv
