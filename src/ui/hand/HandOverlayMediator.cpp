/*
 * Links the phone's hand button to the application's signals. A toggle change goes out as a
 * request to show or hide the hand, while the end-turn, hand and seat signals come back as a reset
 * or an update of the button. OnRegister stores a listener id per subscription and OnRemove hands
 * the same ids back, so the two must be changed together.
 */
#include "ui/hand/HandOverlayMediator.h"

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "core/screen/ScreenManager.h"
#include "engine/scene/GameObject.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "model/ModelInfo.h"

namespace cv {

HandOverlayMediator::HandOverlayMediator(Injector& injector)
    : GuiMediatorOf(injector),
      GameScene(injector.TryGet<IGameScene>()),
      ScreenManager(injector.TryGet<cv::ScreenManager>()),
      SetHandVisibile(SignalOf<SetHandVisibileSignal>(injector)),
      ShowEndTurnButton(SignalOf<ShowEndTurnButtonSignal>(injector)),
      SeatHandUpdated(SignalOf<SeatHandUpdatedSignal>(injector)),
      SeatsRefreshed(SignalOf<SeatsRefreshedSignal>(injector)) {}

void HandOverlayMediator::OnRegister() {
    GuiMediator::OnRegister();
    if (ScreenManager) _resolution = ScreenManager->ResolutionChanged().AddListener([](const Vec2&) {});
    auto& view = GetView();
    view.Init();
    _visibility = view.OnHandVisibilityChanged.AddListener([this](bool visible) { SetHandVisibile->Dispatch(visible); });
    _endTurn = ShowEndTurnButton->AddListener([this] { GetView().ResetButton(); });
    // The argument is ignored: a change in whichever seat's hand recomputes the button from the
    // model and panel as they stand.
    _hand = SeatHandUpdated->AddListener([this](const auto&) { UpdateButtonState(); });
    _seats = SeatsRefreshed->AddListener([this](Model*) { UpdateButtonState(); });
    view.ResetButton();
    UpdateButtonState();
}

void HandOverlayMediator::OnRemove() {
    if (ScreenManager) ScreenManager->ResolutionChanged().RemoveListener(_resolution);
    GetView().OnHandVisibilityChanged.RemoveListener(_visibility);
    ShowEndTurnButton->RemoveListener(_endTurn);
    SeatHandUpdated->RemoveListener(_hand);
    SeatsRefreshed->RemoveListener(_seats);
    GuiMediator::OnRemove();
}

void HandOverlayMediator::UpdateButtonState() {
    Model* model = GameScene ? GameScene->DomainModel() : nullptr;
    // A missing scene, model or setup counts as no hand, so the button stays hidden until a later
    // signal finds them in place.
    const bool allowHand = model && model->Setup() && model->Setup()->AllowHand;
    if (auto* object = GetView().GetGameObject()) object->SetActive(allowHand);
    GetView().UpdateButton();
}

}  // namespace cv
