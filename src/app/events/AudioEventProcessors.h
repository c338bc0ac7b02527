#pragma once
// The processors that turn model events into sounds and music through the audio manager's
// alias registry. A sound caused by another player plays at the network multiplier of the
// volume of one's own. Without an audio manager they play nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/events/EventProcessor.h"

namespace cv {

class IAudioManager;
class ContainerBase;
class Deck;
class Element;
class Game;
class IResourceManager;
class Injector;
class Model;

// Drop, select, flip, add, dice, refused action and counter sounds of an element.
class ElementAudioEventProcessor : public TypedEventProcessor<std::shared_ptr<Element>> {
public:
    explicit ElementAudioEventProcessor(Injector& injector);
    // Whether the table scene has finished loading; none while there is no scene.
    std::function<bool()> IsSceneLoaded;

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Element>>>& e) override;

private:
    std::shared_ptr<IAudioManager> _audioManager;
    Model* _model;
};

// Push, pop and shuffle sounds chosen by the kind of the deck's cards.
class DeckAudioEventProcessor : public TypedEventProcessor<std::shared_ptr<Deck>> {
public:
    explicit DeckAudioEventProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Deck>>>& e) override;

private:
    std::shared_ptr<IAudioManager> _audioManager;
    Model* _domainModel;
};

// Bag sounds, registered under the event names themselves.
class BagAudioEventProcessor : public TypedEventProcessor<std::shared_ptr<ContainerBase>> {
public:
    explicit BagAudioEventProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<ContainerBase>>>& e) override;

private:
    std::shared_ptr<IAudioManager> _audioManager;
    Model* _domainModel;
};

// Sounds that another player's client announced.
class NetworkAudioEventProcessor : public TypedEventProcessor<std::string> {
public:
    explicit NetworkAudioEventProcessor(Injector& injector);
    // The drop and alignment helpers ("ElementStartDragHelperEvent", "TileAllignedHelperEvent")
    // set flags on the elements' scene objects, which the table scene hands in; without it
    // they do nothing.
    std::function<void(const std::string& alias, const std::vector<int32_t>& elementIds)> OnHelperEvent;

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::string>>& e) override;

private:
    std::shared_ptr<IAudioManager> _audioManager;
    Model* _domainModel;
};

// "Model.Empty" stops the music.
class ModelAudioEventProcessor : public TypedEventProcessor<Model*> {
public:
    explicit ModelAudioEventProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<Model*>>& e) override;

private:
    std::shared_ptr<IAudioManager> _audioManager;
};

// A finished party stops the music.
class GameAudioEventProcessor : public TypedEventProcessor<std::shared_ptr<Game>> {
public:
    explicit GameAudioEventProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Game>>>& e) override;

private:
    std::shared_ptr<IAudioManager> _audioManager;
};

// A music box plays its "Track1" while it lies face up, pauses when flipped, stops when
// removed.
class MusicEventProcessor : public TypedEventProcessor<std::shared_ptr<Element>> {
public:
    explicit MusicEventProcessor(Injector& injector);
    // Handles one element as the named event; false when the music box has no loaded track.
    bool Handle(const std::shared_ptr<Element>& element, std::string_view eventName);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Element>>>& e) override;

private:
    // The resource id of the box's loaded "Track1"; empty without one.
    std::string TrackOf(const Element& element) const;

    std::shared_ptr<IAudioManager> _musicPlayer;
    std::shared_ptr<IResourceManager> _resourceManager;
};

}  // namespace cv
