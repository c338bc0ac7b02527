#pragma once

namespace cv {

// The receiver of the host application's calls on the engine side.
class IApplicationReceiverService {
public:
    virtual ~IApplicationReceiverService() = default;
    // The application quits: the shell saves a local game and the current player leaves.
    virtual void QuitApp() = 0;
    // Finds or makes the receiver object of the scene.
    virtual void Init() = 0;
    // Asks the host to abandon the current party, through the receiver object.
    virtual void AbandonGameParty() = 0;
};

}  // namespace cv
