/*
 * Puts the current step's title on the panel and opens the steps menu when the step is clicked.
 * The three model signals all lead to Refresh, which reads the turn control anew and ignores what
 * a signal carries, so it does not matter which of them comes first. OnRegister calls it once more
 * for the first title, and OnRemove takes off the listeners that OnRegister added.
 */
#include "ui/hud/StepsPanelMediator.h"

#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "engine/runtime/Screen.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "model/players/TurnControl.h"
#include "platform/compose/Injector.h"
#include "ui/menus/MobileStepsMenu.h"

namespace cv {

StepsPanelMediator::StepsPanelMediator(Injector& injector)
    : BasePanelMediatorOf(injector),
      DomainModel(&Model::Instance()),
      MenuService(injector.TryGet<cv::MenuService>()),
      TurnbasedUpdateSignal(SignalOf<cv::TurnbasedUpdateSignal>(injector)),
      TableSettingsSetSignal(SignalOf<cv::TableSettingsSetSignal>(injector)),
      GameStatusChangedSignal(SignalOf<cv::GameStatusChangedSignal>(injector)) {}

void StepsPanelMediator::OnRegister() {
    BasePanelMediatorOf::OnRegister();
    _click = GetView().StepClickedSignal.AddListener([this] {
        MobileStepsMenu().Build(MenuService, Vec2(Screen::Width() * 0.5f, Screen::Height() * 0.5f));
    });
    _turnbased = TurnbasedUpdateSignal->AddListener([this](const auto&) { Refresh(); });
    _settings = TableSettingsSetSignal->AddListener([this] { Refresh(); });
    _status = GameStatusChangedSignal->AddListener([this](GamePartyStatus) { Refresh(); });
    Refresh();
}

void StepsPanelMediator::OnRemove() {
    GetView().StepClickedSignal.RemoveListener(_click);
    TurnbasedUpdateSignal->RemoveListener(_turnbased);
    TableSettingsSetSignal->RemoveListener(_settings);
    GameStatusChangedSignal->RemoveListener(_status);
    BasePanelMediatorOf::OnRemove();
}

void StepsPanelMediator::Refresh() {
    const auto& control = DomainModel ? DomainModel->TurnControl() : nullptr;
    const auto titles = control ? control->GetStepTittles() : std::nullopt;
    // No list and an empty list are treated alike; past this check the list has a first title to
    // fall back on.
    if (!titles || titles->empty()) {
        GetView().ShowStep(std::nullopt);
        return;
    }
    const auto current = control->CurrentStepIndex();
    // A missing, negative or too large index falls back to 0. With three titles, index 2 shows the
    // third, while 3 or -1 shows the first.
    const size_t at = current && *current >= 0 && static_cast<size_t>(*current) < titles->size() ? *current : 0;
    GetView().ShowStep((*titles)[at]);
}

}  // namespace cv
