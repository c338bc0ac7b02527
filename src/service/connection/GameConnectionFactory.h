#pragma once
#include <memory>

namespace cv {

class GameConnection;
class Model;

// Makes the game connection of a table. This base always makes the loop-back connection;
// the application installs the room connection factory in its place.
class GameConnectionFactory {
public:
    virtual ~GameConnectionFactory() = default;
    virtual std::shared_ptr<GameConnection> Create(Model* model);
};

}  // namespace cv
