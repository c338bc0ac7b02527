#pragma once
// Composes the phone's game screen over the table of the game, demo and demo-game modes: the
// game screen, and the hand panel and its overlay once the local player may have a hand (in
// the demo mode only with a seat, so the demo runs the command again when the player first
// needs a hand). A setup without hands still gets the hand panel's window, switched off
// 100 ms later. A chat panel already open is switched off: the phone has none of its own.
// The hand row is anchored to the chat panel and the local player's slot. The tutorial starts
// only off the phone.
// Main thread only.
#include <memory>

#include "ui/menu/ShowScreenBaseCommand.h"

namespace cv {

class GameObject;
class TutorialController;

class ShowGameScreenCommand : public ShowScreenBaseCommand {
public:
    static constexpr float HandOffDelayMs = 100;

    explicit ShowGameScreenCommand(Injector& injector);

    std::shared_ptr<cv::TutorialController> TutorialController;

    void Execute();

private:
    void AnchorHand(const std::shared_ptr<GameObject>& handWindow, const std::shared_ptr<GameObject>& chat);
};

}  // namespace cv
