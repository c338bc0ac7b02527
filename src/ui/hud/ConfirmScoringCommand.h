#pragma once
// Confirms the party's scores with the service (the current party's confirm-finish); the
// service's answer finishes the party. Without a party, or when the party refuses (no table,
// or a status that cannot be confirmed), it is logged and nothing is sent.
#include <vector>

#include "platform/compose/Command.h"
#include "service/records/TableRecords.h"

namespace cv {

class Injector;
class Model;

class ConfirmScoringCommand : public Command {
public:
    explicit ConfirmScoringCommand(Injector& injector);
    void Execute(const std::vector<GamePartyScore>& scores);

private:
    Model* _domainModel;
};

}  // namespace cv
