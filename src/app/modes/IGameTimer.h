#pragma once
// The play-time tracker of a table: started once per run by the game modes outside the demo.
namespace cv {

class IGameTimer {
public:
    virtual ~IGameTimer() = default;
    // Starts tracking; a second call changes nothing.
    virtual void Init() = 0;
};

}  // namespace cv
