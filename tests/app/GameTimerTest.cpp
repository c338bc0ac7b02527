// The play-time tracker: checks every 5 s, reports every 50 s what it counted at a table with a
// signed-in player, through the web API's "tracktime".
#include <gtest/gtest.h>

#include <memory>

#include "app/modes/GameTimer.h"
#include "app/modes/StartGameTimerCommand.h"
#include "app/signals/ApplicationSignals.h"
#include "core/RoutineRunner.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/ClientPlatformType.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "platform/http/HttpWebClientFactory.h"
#include "support/HttpPump.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

// Runs the timer through its real wiring: the start signal runs a command by way of the binder,
// and the timer works on a routine runner attached to `view`. Play moves engine time on, while the
// pump helpers let requests reach the local server, so a test first plays the seconds and then
// pumps before it reads Reports.
class GameTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().SetApiUrl(server.Url("/api/"));
        HttpWebClientFactory::Install();
        Config::Instance().SetPlatform(ClientPlatformType::Android);
        model.SetContentId(5);
        model.UpdateCurrentPlayerId(9);
        // The model is a member of the fixture, so the shared pointer must not delete it.
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<IRoutineRunner>(std::make_shared<RoutineRunner>(view));
        injector.BindSingleton<IGameTimer, GameTimer>();
        binder.Bind<StartGameTimerSignal>().To<StartGameTimerCommand>();
    }
    void TearDown() override { Scene::Current().DestroyImmediate(view.get()); }

    // Whole seconds of engine time, a frame at a time.
    void Play(int seconds) {
        // Ten frames of 0.1 s make a second: Play(49) advances 490 frames.
        for (int i = 0; i < seconds * 10; ++i) Runtime::Instance().Advance(0.1f);
    }
    // The 5 is the content id from SetUp. The double slash comes from the base address, which
    // already ends in one.
    std::vector<test::RecordedRequest> Reports() { return server.RequestsTo("/api//tables/5/party/current/tracktime"); }

    test::ModelEnvironment env;
    test::TestHttpServer server;
    Model model;
    std::shared_ptr<GameObject> view = GameObject::Create("Timer");
    Injector injector;
    CommandBinder binder{injector};
};

TEST_F(GameTimerTest, ReportsTheCountedMinutesEveryFiftySecondsAndStartsOnce) {
    injector.Get<StartGameTimerSignal>()->Dispatch();
    injector.Get<StartGameTimerSignal>()->Dispatch();
    Play(49);
    // Gives a report sent too early the time to arrive; without it the empty list would prove
    // nothing.
    test::PumpFor(50, 0);
    EXPECT_TRUE(Reports().empty());
    // Brings the total to 51 s, a second past the due time, which leaves room for rounding in the
    // summed 0.1 s frames.
    Play(2);
    ASSERT_TRUE(test::PumpUntil([&] { return Reports().size() == 1; }, 5000, 0));
    const std::string body = Reports()[0].Body;
    EXPECT_NE(std::string::npos, body.find(R"("UserId":9)")) << body;
    // 50 s / 60 = 0.8333 minutes.
    EXPECT_NE(std::string::npos, body.find(R"("Minutes":0.8333)")) << body;
    EXPECT_NE(std::string::npos, body.find(R"("Platform":"Android")")) << body;
    // A second start made no second tracker: the next report comes 50 s later, once.
    Play(50);
    ASSERT_TRUE(test::PumpUntil([&] { return Reports().size() == 2; }, 5000, 0));
    // Keeps pumping after the second report, so that a duplicate from another tracker would still
    // be counted.
    test::PumpFor(50, 0);
    EXPECT_EQ(2u, Reports().size());
}

TEST_F(GameTimerTest, CountsNothingWithoutASignedInPlayer) {
    // Id 0 means nobody is signed in; SetUp had put 9 there.
    model.CurrentPlayer()->SetId(0);
    injector.Get<IGameTimer>()->Init();
    Play(51);
    test::PumpFor(50, 0);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(0, std::static_pointer_cast<GameTimer>(injector.Get<IGameTimer>())->CountedSeconds());
}

}  // namespace
}  // namespace cv
