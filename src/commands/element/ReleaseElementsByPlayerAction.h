#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>


namespace cv {

class Model;
class Player;

// Releases what a player controlled or selected (Game and DemoGame).
class ReleaseElementsByPlayerAction {
public:
    ReleaseElementsByPlayerAction(Model* model, std::shared_ptr<Player> player);
    void Execute();

private:
    Model* _model;
    std::shared_ptr<Player> _player;
};

}  // namespace cv
