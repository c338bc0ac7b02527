#pragma once
// Shows the moves of elements between the table and a seat's hand: another player's cursor
// turns into a hand while it carries elements from a hand to the table, and elements taken
// into a hand leave the table (a drag still under way ends first). Game modes only; the
// hidden-area hand controller sees the move to a hand just before.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/events/EventProcessor.h"

namespace cv {

class IElementsTransferScene;
class IPlayerCursors;
class Injector;
class Model;
class Player;
class SetHandVisibileSignal;

class ElementsTransferProcessor
    : public TypedEventProcessor<std::pair<std::shared_ptr<Player>, std::vector<int32_t>>> {
public:
    explicit ElementsTransferProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::pair<std::shared_ptr<Player>, std::vector<int32_t>>>>& e) override;

private:
    void TakeOffTable(const std::vector<int32_t>& ids);

    std::shared_ptr<IElementsTransferScene> _gameScene;
    // The other players' pointers; none until the table scene binds them.
    std::shared_ptr<IPlayerCursors> _cursors;
    std::shared_ptr<SetHandVisibileSignal> _setHandVisibilitySignal;
    Model* _domainModel;
};

}  // namespace cv
