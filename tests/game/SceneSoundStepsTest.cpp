// The sound steps that reach the table scene, on the tests' scene facade: the deck-added
// sound waits for the loaded scene, and another player's drop and alignment helpers mark the
// elements' scene objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/events/AudioEventProcessors.h"
#include "app/startup/RegisterSoundsCommand.h"
#include "game/SceneSoundSteps.h"
#include "model/Model.h"
#include "model/containers/Deck.h"
#include "model/elements/Card.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "service/records/ManifestInfo.h"
#include "support/FakeGameScene.h"
#include "support/HeardSounds.h"
#include "support/SceneFixture.h"

namespace cv::test {
namespace {

using Events = Model::Events;

// These tests feed model events straight into audio processors that SceneSoundSteps has connected
// to the fake scene. SetUp binds the model and the recording audio manager, registers the sounds
// and sets the current player, in that order, before a processor is constructed from the injector.
// Results show up in two places: the names returned by Take, and the marks left on a scene
// element.
class SceneSoundStepsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<IAudioManager>(sounds.Audio);
        Injector::Construct<RegisterSoundsCommand>(injector)->Execute();
        model.UpdateCurrentPlayerId(1);
        // Discards whatever was heard during setup, so a test's first Take reports only its own
        // sounds.
        sounds.Take();
    }
    void TearDown() override {
        model.ClearElements();
        SceneFixture::TearDown();
    }
    // Returns the element it was given, typed as the base class, which is why the deck test casts
    // the result back to Deck.
    std::shared_ptr<Element> Kind(std::shared_ptr<Element> element, GameElementType type, int32_t id) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = type;
        element->SetManifest(manifest);
        element->SetId(id);
        model.AddElementInternal(element, nullptr);
        return element;
    }

    Model& model = Model::Instance();
    Injector injector;
    HeardSounds sounds;
};

TEST_F(SceneSoundStepsTest, ADeckAddedWhileTheSceneLoadsIsSilent) {
    Kind(std::make_shared<Card>(), GameElementType::Cards, 1);
    auto deck = std::dynamic_pointer_cast<Deck>(Kind(std::make_shared<Deck>(), GameElementType::Decks, 2));
    // The deck refers to the card by id 1, which was added to the model just before. The sound
    // expected later is a card's, not one named after the deck.
    deck->DeckState()->SetElements({1});
    auto processor = std::make_shared<ElementAudioEventProcessor>(injector);
    SceneSoundSteps::Connect(*processor, gameScene);
    // The same deck and processor serve both passes, so the loaded flag alone explains the
    // difference. The silent pass comes first, and its Take must return nothing.
    for (bool loaded : {false, true}) {
        gameScene->Loaded = loaded;
        RunFrames(30);  // past the entry's repeat interval
        processor->Process(std::make_shared<Events::ElementAddedEvent>(deck, model.CurrentPlayer()));
        EXPECT_EQ(loaded ? std::vector<std::string>{"Card_add_to_batch"} : std::vector<std::string>{}, sounds.Take());
    }
}

TEST_F(SceneSoundStepsTest, APeersHelpersMarkTheScenesElementsForTheirLandingSound) {
    auto other = std::make_shared<Player>(&model);
    auto object = GameObject::Create("card");
    auto element = object->AddComponent<SceneElement>();
    // Registration lets the scene find the element by the id sent in the event; the other id, 99,
    // is left unregistered on purpose.
    gameScene->Register(*element);
    auto processor = std::make_shared<NetworkAudioEventProcessor>(injector);
    SceneSoundSteps::Connect(*processor, gameScene);
    // Ids without a scene object are passed over.
    processor->Process(std::make_shared<Events::NetworkSoundsPlayedEvent>("ElementStartDragHelperEvent",
                                                                          std::vector<int32_t>{element->Id(), 99}, other));
    EXPECT_TRUE(element->PlaySoundOnDrop());
    EXPECT_TRUE(element->PlaySoundNetworkEvent());
    // The drag helper sets the drop and network marks but not the alignment one, so the later true
    // value must come from the second event.
    EXPECT_FALSE(element->PlaySoundWasAlligned());
    processor->Process(std::make_shared<Events::NetworkSoundsPlayedEvent>("TileAllignedHelperEvent",
                                                                          std::vector<int32_t>{element->Id()}, other));
    EXPECT_TRUE(element->PlaySoundWasAlligned());
    // Neither helper event is audible by itself: this single Take covers both, and they leave only
    // marks on the element.
    EXPECT_EQ(std::vector<std::string>{}, sounds.Take());
}

}  // namespace
}  // namespace cv::test
