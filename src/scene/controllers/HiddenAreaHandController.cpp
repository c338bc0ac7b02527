#include "scene/controllers/HiddenAreaHandController.h"

#include <algorithm>
#include <utility>

#include "app/signals/DomainSignals.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {

HiddenAreaHandController::HiddenAreaHandController(Model* model, EventManager* events,
                                                   std::shared_ptr<SeatHandUpdatedSignal> seatHandUpdated)
    : _model(model), _events(events), _seatHandUpdated(std::move(seatHandUpdated)) {}

HiddenAreaHandController::~HiddenAreaHandController() { Dispose(); }

void HiddenAreaHandController::Init() {
    Log::Debug("Initializing hidden area operations controller");
    Dispose();
    const ModelMode mode = _model ? _model->Mode() : ModelMode::Undefined;
    if (mode == ModelMode::Setup || mode == ModelMode::Preview) return;
    if (_seatHandUpdated) {
        std::weak_ptr<HiddenAreaHandController> weak = weak_from_this();
        _handListener = _seatHandUpdated->AddListener([weak](const std::shared_ptr<Seat>& seat) {
            if (auto self = weak.lock()) self->HandleSeatHandUpdated(seat);
        });
    }
    if (_events) _subscribed = _events->Subscribe(shared_from_this(), Model::Events::ElementsMovedToHand);
}

void HiddenAreaHandController::Dispose() {
    if (_seatHandUpdated && _handListener) _seatHandUpdated->RemoveListener(_handListener);
    _handListener = 0;
    if (_subscribed && _events)
        if (auto self = weak_from_this().lock()) _events->Unsubscribe(self, Model::Events::ElementsMovedToHand);
    _subscribed = false;
}

bool HiddenAreaHandController::Process(const std::shared_ptr<Event>& e) {
    if (!e || e->Name() != Model::Events::ElementsMovedToHand) return true;
    auto typed = std::dynamic_pointer_cast<EventOf<std::pair<std::shared_ptr<Player>, std::vector<int32_t>>>>(e);
    if (!typed || !typed->Args().first) {
        Log::Debug("Args is null, fallback.");
        return false;
    }
    Remember(typed->Args().second);
    Log::Debug("YOOOO ElementsMovedToHand");
    return true;
}

bool HiddenAreaHandController::IsElementTransferedToHand(int32_t id) const {
    return std::find(_elementsTransferedToHand.begin(), _elementsTransferedToHand.end(), id) !=
           _elementsTransferedToHand.end();
}

void HiddenAreaHandController::RemoveTransferedIds(int32_t id) {
    std::erase(_elementsTransferedToHand, id);
}

void HiddenAreaHandController::HandleSeatHandUpdated(const std::shared_ptr<Seat>& seat) {
    if (!seat || seat->HandSize() == 0) return;
    std::vector<int32_t> ids;
    for (const auto& element : seat->Elements())
        if (element) ids.push_back(element->Id());
    Remember(ids);
}

void HiddenAreaHandController::Remember(const std::vector<int32_t>& ids) {
    for (int32_t id : ids)
        if (!IsElementTransferedToHand(id)) _elementsTransferedToHand.push_back(id);
}

}  // namespace cv
