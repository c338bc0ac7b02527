/*
 * Turns model events into sound. The element, deck, bag and network processors choose an alias,
 * mostly from the event's name and the element's kind, and play it; the model and game processors
 * stop the music, and the music processor runs the tracks of music boxes. The audio manager is
 * optional, and without it nothing is played. The processors return true even for events they
 * ignore; false comes only from a network event of another class and from a music box without a
 * usable track.
 */
#include "app/events/AudioEventProcessors.h"

#include "base/Log.h"
#include "core/audio/AudioManager.h"
#include "core/audio/IAudioManager.h"
#include "core/resources/IResourceManager.h"
#include "model/containers/ContainerBase.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "platform/compose/Injector.h"
#include "service/records/ManifestInfo.h"

namespace cv {

using Names = Model::Events;

namespace {

// Full volume is for events started by the current player. All others get the network multiplier,
// including events without an initiator.
float VolumeFor(const Event& e, const Model* model) {
    const auto& initiator = e.InitiatedBy();
    if (initiator && model && initiator == model->CurrentPlayer()) return 1.0f;
    return AudioManager::NetworkVolumeMultiplyer;
}

// Any stands for a missing element or representative, so the caller gets a value that matches none
// of the specific kinds.
GameElementType RepresentativeType(const std::shared_ptr<Element>& element) {
    auto representative = element ? element->RepresentativeElement() : nullptr;
    return representative ? representative->GetElementType() : GameElementType::Any;
}

}  // namespace

// The model is kept as a raw pointer, so it has to outlive this processor.
ElementAudioEventProcessor::ElementAudioEventProcessor(Injector& injector)
    : _audioManager(injector.TryGet<IAudioManager>()), _model(injector.Get<Model>().get()) {}

// The order of the checks matters: dice, added decks and animated counters have their own sounds
// and return early, and what remains plays the alias equal to the event's name. A flipped die
// therefore plays "DiceFaceSet", while another flipped element plays the alias named after the
// event, provided it has a representative.
bool ElementAudioEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Element>>>& e) {
    if (!e || !_audioManager) return true;
    const std::string_view name = e->Name();
    const float volume = VolumeFor(*e, _model);
    // Stands ahead of the element check, so the error sounds even when the event carries no
    // element.
    if (name == Names::ImposibleUserAction) _audioManager->PlaySystemSound(SystemSounds::Error);
    const auto& element = e->Args();
    if (!element) return true;
    const GameElementType type = element->GetElementType();
    if (name == Names::ElementFlipped && type == GameElementType::Dice) {
        _audioManager->PlayElementSoundByAlias("DiceFaceSet", element, volume);
        return true;
    }
    if (name == Names::ElementAdded && type == GameElementType::Decks) {
        // An unset IsSceneLoaded counts as not loaded, so decks added before the scene is ready
        // stay silent.
        if (!IsSceneLoaded || !IsSceneLoaded()) return true;
        auto representative = element->RepresentativeElement();
        if (!representative) return true;
        // The token sound is kept for the current player's own decks. A token deck added by
        // someone else plays "DeckPushedCards" at the network volume, just as a card deck would.
        const bool mine = e->InitiatedBy() && e->InitiatedBy() == _model->CurrentPlayer();
        if (representative->GetElementType() == GameElementType::Cards || !mine)
            _audioManager->PlaySoundByAlias("DeckPushedCards", volume);
        else
            _audioManager->PlaySoundByAlias("DeckPushedTokens", volume);
        return true;
    }
    if (name == Names::CounterValueChanged) {
        // Only an animated change plays "Randomize"; a plain one falls through to the alias of the
        // event's name.
        auto counter = std::dynamic_pointer_cast<Names::CounterValueChangedEvent>(e);
        if (counter && counter->Animated) {
            _audioManager->PlayElementSoundByAlias("Randomize", element, volume);
            return true;
        }
    }
    if (element->RepresentativeElement()) _audioManager->PlayElementSoundByAlias(std::string(name), element, volume);
    return true;
}

DeckAudioEventProcessor::DeckAudioEventProcessor(Injector& injector)
    : _audioManager(injector.TryGet<IAudioManager>()), _domainModel(injector.Get<Model>().get()) {}

// Tiles have their own sound only for a push. When popped or shuffled they share the token sound
// with every other kind that is not Cards.
bool DeckAudioEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Deck>>>& e) {
    if (!e || !_audioManager || !e->Args() || !e->Args()->RepresentativeElement()) return true;
    const std::string_view name = e->Name();
    const GameElementType type = RepresentativeType(e->Args());
    const char* alias = nullptr;
    if (name == Names::DeckPushed)
        alias = type == GameElementType::Cards   ? "DeckPushedCards"
                : type == GameElementType::Tiles ? "DeckPushedTiles"
                                                 : "DeckPushedTokens";
    else if (name == Names::DeckPop)
        alias = type == GameElementType::Cards ? "DeckPoppedCards" : "DeckPoppedTokens";
    else if (name == Names::DeckShuffled)
        alias = type == GameElementType::Cards ? "DeckShuffledCards" : "DeckShuffledTokens";
    // An event name other than the three above leaves alias null, and nothing is played.
    if (alias) _audioManager->PlaySoundByAlias(alias, VolumeFor(*e, _domainModel));
    return true;
}

BagAudioEventProcessor::BagAudioEventProcessor(Injector& injector)
    : _audioManager(injector.TryGet<IAudioManager>()), _domainModel(injector.Get<Model>().get()) {}

bool BagAudioEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<ContainerBase>>>& e) {
    if (!e || !_audioManager || !e->Args()) return true;
    // The event's name is itself the alias, whatever the container holds, so each new bag event
    // needs an alias of the same name to be heard.
    _audioManager->PlaySoundByAlias(std::string(e->Name()), VolumeFor(*e, _domainModel));
    return true;
}

NetworkAudioEventProcessor::NetworkAudioEventProcessor(Injector& injector)
    : _audioManager(injector.TryGet<IAudioManager>()), _domainModel(injector.Get<Model>().get()) {}

bool NetworkAudioEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<std::string>>& e) {
    if (!e) return true;
    // This test precedes the cast, so an event of the current player returns true whatever its
    // class.
    if (e->InitiatedBy() && e->InitiatedBy() == _domainModel->CurrentPlayer()) return true;
    auto sounds = std::dynamic_pointer_cast<Names::NetworkSoundsPlayedEvent>(e);
    if (!sounds) return false;
    const std::string& alias = sounds->Args();
    // The drop and alignment flags live on the scene objects of the elements, which the
    // table scene sets from its own registry.
    if (alias == "ElementStartDragHelperEvent" || alias == "TileAllignedHelperEvent") {
        // Helper events are forwarded before the audio manager is checked, so their scene flags do
        // not depend on sound being available.
        if (OnHelperEvent) OnHelperEvent(alias, sounds->ElementIds);
        return true;
    }
    if (!_audioManager) return true;
    // Without ids the sound belongs to no element and is played once. With three ids, one of them
    // unknown to the model, two element sounds are played.
    if (sounds->ElementIds.empty()) {
        _audioManager->PlaySoundByAlias(alias, AudioManager::NetworkVolumeMultiplyer);
        return true;
    }
    for (int32_t id : sounds->ElementIds)
        if (auto element = ModelExtensions::ElementById(_domainModel, id))
            _audioManager->PlayElementSoundByAlias(alias, element, AudioManager::NetworkVolumeMultiplyer);
    return true;
}

ModelAudioEventProcessor::ModelAudioEventProcessor(Injector& injector) : _audioManager(injector.TryGet<IAudioManager>()) {}

bool ModelAudioEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<Model*>>& e) {
    // No track is named here, unlike in MusicEventProcessor, which stops the track of one music
    // box.
    if (e && _audioManager && e->Name() == Names::ModelEmpty) _audioManager->StopMusic();
    return true;
}

GameAudioEventProcessor::GameAudioEventProcessor(Injector& injector) : _audioManager(injector.TryGet<IAudioManager>()) {}

bool GameAudioEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Game>>>& e) {
    if (!e || !_audioManager || !e->Args()) return true;
    // The event's name plays no part: any game event triggers the check, so StopMusic can be
    // called repeatedly while the party stays finished.
    const auto& party = e->Args()->CurrentParty();
    if (party && party->Status() == GamePartyStatus::Finished) _audioManager->StopMusic();
    return true;
}

MusicEventProcessor::MusicEventProcessor(Injector& injector)
    : _musicPlayer(injector.TryGet<IAudioManager>()), _resourceManager(injector.TryGet<IResourceManager>()) {}

bool MusicEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Element>>>& e) {
    if (!e) return true;
    // The model announces an added box before its resources are loaded; its join to the scene,
    // once they are, plays it, and a track still missing then is reported there.
    if (e->Name() == Names::ElementAdded && e->Args() && TrackOf(*e->Args()).empty()) return true;
    // A null element is let through on purpose of the check in Handle, which returns true for it.
    return Handle(e->Args(), e->Name());
}

// Gives the id of the first "Track1" sound whose resource is already in storage. An empty result
// covers a missing manifest, sound list or resource manager as well as a track that is not loaded
// yet, so callers cannot tell these apart.
std::string MusicEventProcessor::TrackOf(const Element& element) const {
    if (const auto& manifest = element.Manifest(); manifest && manifest->Sounds && _resourceManager)
        for (const auto& sound : *manifest->Sounds)
            if (sound.EventName == "Track1" && sound.Resource && _resourceManager->Storage().Contains(sound.Resource->Id))
                return sound.Resource->Id;
    return {};
}

// Elements other than music boxes return true at once, so the missing-track error below concerns
// music boxes alone.
bool MusicEventProcessor::Handle(const std::shared_ptr<Element>& element, std::string_view eventName) {
    if (!element || element->GetElementType() != GameElementType::Musicboxes) return true;
    const std::string track = TrackOf(*element);
    if (track.empty()) {
        Log::Error("Sound data not found for music box {0}",
                   element->Manifest() ? element->Manifest()->ElementName : std::to_string(element->Id()));
        return false;
    }
    // Checked after the track lookup, so a missing track is reported even when there is no audio
    // manager.
    if (!_musicPlayer) return true;
    if (eventName == Names::ElementRemoved) {
        _musicPlayer->StopMusic(track);
    } else if (eventName == Names::ElementFlipped || eventName == Names::ElementAdded) {
        // The bottom face decides between playing and pausing: 0, or no state at all, continues
        // the track, and any other value pauses it. A box added with face 1 is thus paused from
        // the start, and flipping it to 0 lets the track go on.
        const auto& state = element->State();
        if (state && state->BottomFace() != 0) _musicPlayer->PauseMusic(track);
        else _musicPlayer->ContinueMusic(track);
    }
    return true;
}

}  // namespace cv
