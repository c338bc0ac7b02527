/*
 * Keeps the status text and the abandon button in step with the model by working both out again in
 * Refresh whenever the party's status or a seat changes. A press goes from the view's
 * AbandonClickedSignal to Abandon, which finds the action and runs it, through the confirmation
 * wrapper if there is one. The host's notice goes to OnHostAbandoned, which sets _abandoned; from
 * then on Refresh returns at once, so the notice stays on the panel.
 */
#include "ui/hud/StatusPanelMediator.h"

#include "app/AlertDialogs.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "base/CaseFolding.h"
#include "base/EnumNames.h"
#include "base/Log.h"
#include "commands/frame/ActionType.h"
#include "commands/frame/IAction.h"
#include "core/text/ILocalizer.h"
#include "model/Model.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "ui/framework/ConfirmationWrapper.h"

namespace cv {

StatusPanelMediator::StatusPanelMediator(Injector& injector)
    : BasePanelMediatorOf(injector),
      DomainModel(&Model::Instance()),
      Localizer(injector.TryGet<ILocalizer>()),
      Confirmator(injector.TryGet<ConfirmationWrapper>()),
      GameStatusChangedSignal(SignalOf<cv::GameStatusChangedSignal>(injector)),
      SeatUpdatedSignal(SignalOf<cv::SeatUpdatedSignal>(injector)),
      NotifyAbandonGamePartySignal(SignalOf<cv::NotifyAbandonGamePartySignal>(injector)),
      AbandonGamePartySignal(SignalOf<cv::AbandonGamePartySignal>(injector)) {}

void StatusPanelMediator::OnRegister() {
    BasePanelMediatorOf::OnRegister();
    _click = GetView().AbandonClickedSignal.AddListener([this] { Abandon(); });
    _status = GameStatusChangedSignal->AddListener([this](GamePartyStatus) { Refresh(); });
    _seat = SeatUpdatedSignal->AddListener([this](const auto&) { Refresh(); });
    _notify = NotifyAbandonGamePartySignal->AddListener([this] { OnHostAbandoned(); });
    // The signals tell only of later changes, so the first state is drawn here.
    Refresh();
}

void StatusPanelMediator::OnRemove() {
    GetView().AbandonClickedSignal.RemoveListener(_click);
    GameStatusChangedSignal->RemoveListener(_status);
    SeatUpdatedSignal->RemoveListener(_seat);
    NotifyAbandonGamePartySignal->RemoveListener(_notify);
    BasePanelMediatorOf::OnRemove();
}

// Without a localizer the key itself becomes the text.
std::string StatusPanelMediator::Localized(const std::string& key) const { return Localizer ? Localizer->GetValue(key) : key; }

namespace {

// The player's own abandon, when the main actions offer it (the host, or the host's user).
std::shared_ptr<IAction> AbandonAction(Model* model) {
    // Refresh asks this whether to show the button and Abandon asks it what to run, so both follow
    // one rule.
    auto me = model ? model->CurrentPlayer() : nullptr;
    if (!me) return nullptr;
    for (const auto& action : me->GetMainActions())
        if (action && action->Type() == ActionType::AbandonGame) return action;
    return nullptr;
}

}  // namespace

void StatusPanelMediator::Refresh() {
    if (_abandoned) return;
    const auto& game = DomainModel ? DomainModel->CurrentGame() : nullptr;
    const auto& party = game ? game->CurrentParty() : nullptr;
    // The key is built from the status's name in lower case: a status named Abc would look up
    // party_status_abc. With no party the text is empty and the view hides the label.
    GetView().ShowStatus(party ? Localized("party_status_" + ToLowerAscii(EnumName(party->Status()))) : std::string());
    GetView().ShowAbandon(AbandonAction(DomainModel) != nullptr);
}

void StatusPanelMediator::Abandon() {
    // Looked up anew, as the model may have changed since the button was shown.
    auto action = AbandonAction(DomainModel);
    if (!action) {
        Log::Warn("The party status panel: the player may not abandon the party");
        return;
    }
    // The lambda holds its own share of the action, so the action stays alive even if the wrapped
    // function calls it after this method has returned.
    std::function<void()> run = [action] { action->Execute(); };
    if (Confirmator) run = Confirmator->Wrap(run, AlertDialogs::AbandonGame);
    run();
}

void StatusPanelMediator::OnHostAbandoned() {
    // Set before the dispatch below, so a status or seat update raised by leaving the party can't
    // overwrite the notice.
    _abandoned = true;
    GetView().ShowStatus(Localized("party_status_abandoned"));
    GetView().ShowAbandon(false);
    AbandonGamePartySignal->Dispatch();
}

}  // namespace cv
