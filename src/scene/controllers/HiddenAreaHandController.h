#pragma once
// Remembers which elements went into a player's hand, so that the hidden-area controller
// leaves a card popped off a deck alone when it is known to be on its way to a hand. Each id
// is held once, in the order first seen; only the two removals shrink the memory. Nothing is
// remembered in Setup and Preview. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/events/EventProcessor.h"
#include "platform/compose/Signal.h"

namespace cv {

class EventManager;
class Model;
class Seat;
class SeatHandUpdatedSignal;

class HiddenAreaHandController final : public EventProcessor,
                                       public std::enable_shared_from_this<HiddenAreaHandController> {
public:
    HiddenAreaHandController(Model* model, EventManager* events, std::shared_ptr<SeatHandUpdatedSignal> seatHandUpdated);
    ~HiddenAreaHandController() override;
    HiddenAreaHandController(const HiddenAreaHandController&) = delete;
    HiddenAreaHandController& operator=(const HiddenAreaHandController&) = delete;

    void Init();
    void Dispose();
    bool Process(const std::shared_ptr<Event>& e) override;

    bool IsElementTransferedToHand(int32_t id) const;
    void RemoveTransferedIds(int32_t id);
    void ClearTransferedIds() { _elementsTransferedToHand.clear(); }
    const std::vector<int32_t>& TransferedIds() const { return _elementsTransferedToHand; }

private:
    void HandleSeatHandUpdated(const std::shared_ptr<Seat>& seat);
    void Remember(const std::vector<int32_t>& ids);

    Model* _model;
    EventManager* _events;
    std::shared_ptr<SeatHandUpdatedSignal> _seatHandUpdated;
    ListenerId _handListener = 0;
    bool _subscribed = false;
    std::vector<int32_t> _elementsTransferedToHand;
};

}  // namespace cv
