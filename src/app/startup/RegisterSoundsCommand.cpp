/*
 * Fills the audio manager's alias registry from a fixed table at start-up. The constructor takes
 * the audio manager if one is bound, and Execute walks the table in order, handing over a new
 * SoundData for each row. Without an audio manager nothing is registered and the command still
 * returns normally.
 */
#include "app/startup/RegisterSoundsCommand.h"

#include "base/Log.h"
#include "core/audio/IAudioManager.h"
#include "platform/compose/Injector.h"

namespace cv {

namespace {
// One row of the table: the alias, the name of the sound it plays and the least repeat time. The
// two names may differ: "Model.Element.Flipped" plays "Flip".
struct Registration {
    const char* Alias;
    const char* Sound;
    float TTL;
};
// In this order: a later "Select" replaces the earlier one.
constexpr Registration kSounds[] = {
    {"Join", "Join", 0.3f},
    {"Put", "Put", 0.3f},
    {"Zoom", "Zoom", 0.2f},
    {"Randomize", "Randomize", 0.3f},
    {"Select", "Select", 0.2f},
    {"Model.Element.Flipped", "Flip", 0.3f},
    {"Model.Element.ImposibleUserAction", "Error", 0.3f},
    {"Turn", "Turn", 0.3f},
    {"Model.Counter.ValueChanged", "CounterChanged", 0.3f},
    {"DeckPoppedCards", "Card_take_from_batch", 0.1f},
    {"DeckPushedCards", "Card_add_to_batch", 0.1f},
    {"DeckPushedTiles", "tile_put_to_batch", 0.1f},
    {"DeckPoppedTiles", "tile_take_from_batch", 0.1f},
    {"DeckShuffledCards", "Card_shuffle", 0.1f},
    {"DeckPoppedTokens", "token_take_from_batch_03", 0.1f},
    {"DeckPushedTokens", "token_add_to_batch_02", 0.1f},
    {"DeckShuffledTokens", "token_shuffle_03", 0.1f},
    {"PopupAppear", "zoom", 0.15f},
    {"Select", "Select", 0.15f},
    {"Model.Container.Pop", "bag_out", 0.3f},
    {"Model.Container.Pushed", "bag_into", 0.3f},
    {"BagOpen", "bag_open", 0.3f},
    {"BagClose", "bag_close", 0.3f},
    {"BagPut", "bag_put_down", 0.3f},
    {"Model.Dice.Launched", "Throw", 0.3f},
    {"DiceFaceSet", "Set", 0.1f},
};
}  // namespace

RegisterSoundsCommand::RegisterSoundsCommand(Injector& injector) : _audioManager(injector.TryGet<IAudioManager>()) {}

void RegisterSoundsCommand::Execute() {
    Log::Info("Registering sounds.");
    // A context without sound has nothing to register in; start-up goes on.
    if (!_audioManager) {
        Log::Warn("No audio manager is bound: the sounds are not registered.");
        return;
    }
    // Table order matters for "Select": it is registered with 0.2 first and with 0.15 further
    // down, so 0.15 is the value that stays.
    for (const auto& sound : kSounds) _audioManager->RegisterSound(sound.Alias, std::make_shared<SoundData>(sound.Sound, sound.TTL));
}

}  // namespace cv
