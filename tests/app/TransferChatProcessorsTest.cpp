// The transfer, element-error and chat processors on the events the bus hands them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/events/ChatEventProcessor.h"
#include "app/events/ElementErrorEventProcessor.h"
#include "app/events/ElementsTransferProcessor.h"
#include "app/scene/IElementsTransferScene.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "core/audio/IAudioManager.h"
#include "core/text/IChatMessanger.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "model/elements/Card.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/records/ManifestInfo.h"
#include "support/HeardSounds.h"
#include "support/RecordingCursors.h"
#include "support/RecordingMessenger.h"

namespace cv {
namespace {

using Events = Model::Events;
using Texts = std::vector<std::string>;
using PlayerIds = std::pair<std::shared_ptr<Player>, std::vector<int32_t>>;

// The scene as the transfer processor uses it: the other players' pointers, which elements
// lie on it and which are being dragged; every call is kept.
class ScriptedScene : public IElementsTransferScene, public test::RecordingCursors {
public:
    // This list and the dragged one are independent and only a test fills them. Ending a drag or
    // deactivating an element is recorded but changes neither, so the answers stay the same
    // throughout a test.
    bool HasSceneElement(int32_t id) const override { return std::find(OnTable.begin(), OnTable.end(), id) != OnTable.end(); }
    bool IsMoving(int32_t id) const override { return std::find(Dragged.begin(), Dragged.end(), id) != Dragged.end(); }
    // Written to the list inherited from the pointer recorder, so scene and pointer calls share
    // one sequence and their order can be compared.
    void EndDrag(int32_t id) override { Calls.push_back("end drag " + std::to_string(id)); }
    void Deactivate(int32_t id) override { Calls.push_back("deactivate " + std::to_string(id)); }

    std::vector<int32_t> OnTable;
    std::vector<int32_t> Dragged;
};

// Holds the model, the local player and the sounds, but builds no processor: each test first binds
// the scene or messenger it wants, or leaves it out on purpose, and then constructs the processor
// from the injector.
class TransferChatProcessorsTest : public ::testing::Test {
protected:
    // The local player's id, kept different from the other player's 8 so that a mix-up shows.
    static constexpr int32_t kMe = 7;
    void SetUp() override {
        // Deselecting runs the element command, which may reach the web API; nothing is pumped.
        Config::Instance().SetApiUrl("http://127.0.0.1:9/api/");
        HttpWebClientFactory::Install();
        model.SetMode(ModelMode::Setup);
        model.UpdateCurrentPlayerId(kMe);
        model.CurrentPlayer()->SetDisplayName("Me");
        // This player is never joined to the model; the processor meets it only inside the events.
        other->SetId(8);
        other->SetDisplayName("Ann");
        // The empty deleter keeps the injector from deleting the static model.
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<IAudioManager>(sounds.Audio);
    }
    // Makes a card that the model knows and the local player has selected. The manifest and id are
    // set before the card is added, and the selection comes last, so a test can tell by SelectedBy
    // whether the processor deselected it.
    std::shared_ptr<Element> SelectedCard(int32_t id) {
        auto card = std::make_shared<Card>();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = GameElementType::Cards;
        card->SetManifest(manifest);
        card->SetId(id);
        model.AddElementInternal(card, model.CurrentPlayer());
        card->SetSelectedBy(kMe);
        return card;
    }
    // Only the writer's name varies, because that is what decides the bell: "Me" is the local
    // player's display name and any other name counts as someone else.
    static std::vector<Model::ChatMessage> Batch(std::initializer_list<const char*> writers) {
        std::vector<Model::ChatMessage> messages;
        for (const char* writer : writers) {
            Model::ChatMessage message;
            message.PlayerName = writer;
            message.Text = "hello";
            messages.push_back(message);
        }
        return messages;
    }

    test::ModelEnvironment env;
    Model& model = Model::Instance();
    std::shared_ptr<Player> other = std::make_shared<Player>(&Model::Instance());
    test::HeardSounds sounds;
    Injector injector;
};

TEST_F(TransferChatProcessorsTest, TheCursorCarriesElementsFromAHandToTheTable) {
    auto scene = std::make_shared<ScriptedScene>();
    injector.BindValue<IElementsTransferScene>(scene);
    // One object is bound under both interfaces, so pointer changes land in the same list as scene
    // calls.
    injector.BindValue<IPlayerCursors>(scene);
    auto processor = Injector::Construct<ElementsTransferProcessor>(injector);
    // The pointer of player 8, who moves the elements, turns into a hand at the start and back at
    // the end. Element 3 is not on the scene's table, and the pointer changes all the same.
    EXPECT_TRUE(processor->Process(std::make_shared<Events::ElementsStartTransferToTableEvent>(PlayerIds{other, {3}})));
    EXPECT_TRUE(processor->Process(std::make_shared<Events::ElementsTransferToTableEvent>(PlayerIds{other, {3}})));
    EXPECT_EQ((Texts{"cursor 8 HandWithElements", "cursor 8 Pointer"}), scene->Calls);

    // Without a player nothing changes.
    scene->Calls.clear();
    // The event itself exists, but the player in its pair is null; that alone makes both kinds
    // return false.
    EXPECT_FALSE(processor->Process(std::make_shared<Events::ElementsStartTransferToTableEvent>(PlayerIds{nullptr, {3}})));
    EXPECT_FALSE(processor->Process(std::make_shared<Events::ElementsMovedToHandEvent>(PlayerIds{nullptr, {3}})));
    EXPECT_TRUE(scene->Calls.empty());
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "Args is null, fallback."));
}

// Element 1 is still being dragged by its player: the drag ends before it leaves the table;
// element 2 lies still and is deselected; element 9 has no scene object and is skipped.
TEST_F(TransferChatProcessorsTest, ElementsMovedToAHandWhileDraggedEndTheirDragThenLeaveTheTable) {
    auto scene = std::make_shared<ScriptedScene>();
    scene->OnTable = {1, 2};
    scene->Dragged = {1};
    injector.BindValue<IElementsTransferScene>(scene);
    // Cards exist in the model for 1 and 2 but not for 9, which appears only in the event.
    auto dragged = SelectedCard(1);
    auto still = SelectedCard(2);
    int handShown = 0;
    // Counts only requests to show the hand; a request to hide it would not add to the number.
    SignalOf<SetHandVisibileSignal>(injector)->AddListener([&](bool visible) { handShown += visible ? 1 : 0; });

    auto processor = Injector::Construct<ElementsTransferProcessor>(injector);
    // The missing element 9 stands between the other two, so skipping it must not stop the loop
    // before 2 is reached.
    EXPECT_TRUE(processor->Process(std::make_shared<Events::ElementsMovedToHandEvent>(PlayerIds{other, {1, 9, 2}})));
    EXPECT_EQ((Texts{"end drag 1", "deactivate 1", "deactivate 2"}), scene->Calls);
    // Card 1 keeps its selection because the processor leaves it to EndDrag, which is only
    // recorded here. Card 2 has no drag to end, so the processor deselects it itself.
    EXPECT_TRUE(dragged->SelectedBy().has_value());
    EXPECT_FALSE(still->SelectedBy().has_value());
    // Once for the whole event, not once per element.
    EXPECT_EQ(1, handShown);
    // Each id is written with its separator in front, hence the comma before the first one, and
    // the skipped 9 is listed too.
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug,
                                     "Process elements transfer to hand from scene. Elements ids: , 1, 9, 2"));
}

// Until the table scene binds its own, the processor sees a table without scene objects or
// pointers.
TEST_F(TransferChatProcessorsTest, WithoutASceneElementsMovedToAHandOnlyShowTheHand) {
    auto card = SelectedCard(1);
    int handShown = 0;
    // Counts every request whatever its value, so the single call expected below also shows that
    // starting a transfer does not touch the hand.
    SignalOf<SetHandVisibileSignal>(injector)->AddListener([&](bool) { ++handShown; });
    auto processor = Injector::Construct<ElementsTransferProcessor>(injector);
    EXPECT_TRUE(processor->Process(std::make_shared<Events::ElementsStartTransferToTableEvent>(PlayerIds{other, {1}})));
    EXPECT_TRUE(processor->Process(std::make_shared<Events::ElementsMovedToHandEvent>(PlayerIds{other, {1}})));
    // With no scene object the card is passed over like a missing element, so its selection stays.
    EXPECT_TRUE(card->SelectedBy().has_value());
    EXPECT_EQ(1, handShown);
}

// The three signals write into one list with different prefixes, so an event sent to the wrong
// signal or sent twice would show.
TEST_F(TransferChatProcessorsTest, ElementErrorsReachTheSceneControllersSignals) {
    Texts sent;
    SignalOf<LoadElementErrorSignal>(injector)->AddListener([&](int64_t id) { sent.push_back("load " + std::to_string(id)); });
    SignalOf<CreateSetupElementErrorSignal>(injector)->AddListener(
        [&](int64_t id) { sent.push_back("setup " + std::to_string(id)); });
    SignalOf<ExceededRandomElementsNumberSignal>(injector)->AddListener(
        [&](int64_t id) { sent.push_back("random " + std::to_string(id)); });
    auto processor = Injector::Construct<ElementErrorEventProcessor>(injector);
    EXPECT_TRUE(processor->Process(std::make_shared<Events::LoadElementErrorEvent>(11)));
    EXPECT_TRUE(processor->Process(std::make_shared<Events::CreateSetupElementErrorEvent>(12)));
    // The id is above 2147483647, the 32-bit limit; narrowed on the way it would arrive as
    // 705032704.
    EXPECT_TRUE(processor->Process(std::make_shared<Events::ExceededRandomElementsNumberEvent>(5000000000LL)));
    EXPECT_EQ((Texts{"load 11", "setup 12", "random 5000000000"}), sent);
    // The event name is matched letter by letter as it is spelled in the log.
    EXPECT_TRUE(env.Logger->Contains(
        LogLevel::Debug, "<color=red>Got element error event. </color> Event: 'Model.Error.ExeededRandomElementNumber'"));
}

// Only a batch that opens with another player's message rings, once.
TEST_F(TransferChatProcessorsTest, TheBellRingsForABatchThatOpensWithAnotherPlayersMessage) {
    struct Case {
        std::vector<Model::ChatMessage> Messages;
        Texts Sounds;
    };
    // Two foreign messages followed by an own one ring once, not twice. The same names with "Me"
    // in front stay silent although others follow. The empty batch has no first message to look at
    // and must still be handled.
    const std::vector<Case> cases = {
        {Batch({"Ann"}), {"new_message"}},
        {Batch({"Ann", "Bob", "Me"}), {"new_message"}},
        {Batch({"Me", "Ann", "Bob"}), {}},
        {Batch({}), {}},
    };
    auto messenger = std::make_shared<test::RecordingMessenger>();
    injector.BindValue<IChatMessanger>(messenger);
    auto processor = Injector::Construct<ChatEventProcessor>(injector);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Messages.size());
        messenger->Calls.clear();
        EXPECT_TRUE(processor->Process(std::make_shared<Events::ChatMessageRecievedEvent>(c.Messages)));
        // The messenger gets the batch whether or not the bell rings, the empty one included, as
        // "messages 0".
        EXPECT_EQ(Texts{"messages " + std::to_string(c.Messages.size())}, messenger->Calls);
        EXPECT_EQ(c.Sounds, sounds.Take());
    }
    // The loaded log never rings.
    messenger->Calls.clear();
    // The same single message rang when it was received, so the silence comes from the kind of
    // event.
    EXPECT_TRUE(processor->Process(std::make_shared<Events::ChatLogLoadedEvent>(Batch({"Ann"}))));
    EXPECT_EQ(Texts{"log 1"}, messenger->Calls);
    EXPECT_TRUE(sounds.Take().empty());
}

TEST_F(TransferChatProcessorsTest, WithoutAMessengerChatIsRefusedWithAnError) {
    // Building the processor works without a messenger; the lack is only reported when an event
    // arrives.
    auto processor = Injector::Construct<ChatEventProcessor>(injector);
    EXPECT_FALSE(processor->Process(std::make_shared<Events::ChatMessageRecievedEvent>(Batch({"Ann"}))));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Failed to process event. ChatMessanger is null."));
    // This batch would ring with a messenger bound, so the check for one has to come before the
    // sound.
    EXPECT_TRUE(sounds.Take().empty());
}

}  // namespace
}  // namespace cv
