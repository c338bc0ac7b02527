#pragma once
// The steps of the table's sounds that need the table scene: a deck added while the scene
// loads makes no sound (the element processor asks the scene whether it has loaded); another
// player's drop and alignment helpers set the drop and alignment flags on the elements' scene
// objects, so the landing sounds at the network volume; every element joining the scene goes
// to the music processor as an addition. Made by the game layer's bindings around the application's processors.
#include <memory>

namespace cv {

class ElementAudioEventProcessor;
class IGameScene;
class MusicEventProcessor;
class NetworkAudioEventProcessor;

class SceneSoundSteps {
public:
    static void Connect(ElementAudioEventProcessor& processor, std::weak_ptr<IGameScene> scene);
    static void Connect(NetworkAudioEventProcessor& processor, std::weak_ptr<IGameScene> scene);
    // Listens to the scene's added elements for the processor's life.
    static void Connect(const std::shared_ptr<MusicEventProcessor>& processor, IGameScene& scene);
};

}  // namespace cv
