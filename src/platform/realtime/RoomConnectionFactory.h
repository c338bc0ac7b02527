#pragma once
#include "service/connection/GameConnectionFactory.h"

namespace cv {

// The connection factory of the application: a real-time room connection for online tables
// in the game modes, the loop-back connection otherwise.
class RoomConnectionFactory : public GameConnectionFactory {
public:
    std::shared_ptr<GameConnection> Create(Model* model) override;
    // "{content id}-table-{installation}", as in 4711-table-prod.
    static std::string RoomName(const Model& model);
};

}  // namespace cv
