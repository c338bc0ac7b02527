#pragma once
// The connection factory of whole-client tests with scripted peers: the room the table's load
// joins is a scripted one, made when the load asks for its connection (joined at once).
#include <memory>

#include "model/Model.h"
#include "service/connection/GameConnectionFactory.h"
#include "support/ScriptedRoom.h"

namespace cv::test {

class ScriptedRoomFactory : public GameConnectionFactory {
public:
    std::shared_ptr<GameConnection> Create(Model* model) override {
        Room = std::make_unique<ScriptedRoom>(model);
        return model->Connection();
    }
    std::unique_ptr<ScriptedRoom> Room;
};

}  // namespace cv::test
