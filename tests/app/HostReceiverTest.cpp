// The host application's calls both ways: the receiver object made once per scene and
// reused, the application's quit relayed to the shell and the current player, the party
// abandon through the receiver, and the exit call to the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/host/AbandonGamePartyCommand.h"
#include "app/host/ApplicationReceiverService.h"
#include "app/host/ApplicationReceiverView.h"
#include "app/host/ApplicationServiceMobile.h"
#include "app/host/IHostApplication.h"
#include "app/host/LearnMoreCommand.h"
#include "app/host/PoweredByCommand.h"
#include "app/host/LoggedHostApplication.h"
#include "app/host/StartApplicationReceiverCommand.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/StartupSignals.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Config.h"
#include "model/Model.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "support/CapturingLogger.h"
#include "support/TestEvents.h"

namespace cv::test {
namespace {

// Stands for the party's abandon request of the panels and the model-event processor.
class AbandonRequest : public Signal<> {};

class RecordingHost : public IHostApplication {
public:
    void Call(const std::string& function) override { Calls.push_back(function); }
    std::vector<std::string> Calls;
};

class HostReceiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().SetLog(log);
        injector.BindValue(std::shared_ptr<Model>(&Model::Instance(), [](Model*) {}));
        injector.BindSingleton<ApplicationQuitSignal>();
        injector.BindSingleton<IApplicationReceiverService, ApplicationReceiverService>();
        binder.Bind<StartApplicationReceiverSignal>().To<StartApplicationReceiverCommand>();
        binder.Bind<AbandonRequest>().To<AbandonGamePartyCommand>();
        injector.Get<ApplicationQuitSignal>()->AddListener([this] { ++quits; });
    }
    std::shared_ptr<ApplicationReceiverService> Service() {
        return std::static_pointer_cast<ApplicationReceiverService>(injector.Get<IApplicationReceiverService>());
    }
    size_t ReceiverObjects() {
        size_t count = 0;
        for (const auto& root : Scene::Current().Roots()) count += root->Name() == "ApplicationReceiver";
        return count;
    }

    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
    Injector injector;
    CommandBinder binder{injector};
    int quits = 0;
};

TEST_F(HostReceiverTest, TheReceiverIsMadeOnceAndReusedAtEveryTableLoad) {
    // Before any table: abandoning does nothing.
    injector.Get<AbandonRequest>()->Dispatch();
    EXPECT_FALSE(log->ContainsAny("AbandonGameParty"));
    EXPECT_FALSE(Service()->View());

    injector.Get<StartApplicationReceiverSignal>()->Dispatch();
    auto view = Service()->View();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetGameObject()->Name(), "ApplicationReceiver");
    injector.Get<StartApplicationReceiverSignal>()->Dispatch();
    EXPECT_EQ(Service()->View(), view);
    EXPECT_EQ(ReceiverObjects(), 1u);

    injector.Get<AbandonRequest>()->Dispatch();
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "AbandonGameParty"));
}

TEST_F(HostReceiverTest, AnObjectOfTheSceneNamedAsTheReceiverIsTakenOver) {
    auto existing = GameObject::Create("ApplicationReceiver");
    Service()->Init();
    ASSERT_TRUE(Service()->View());
    EXPECT_EQ(Service()->View()->GetGameObject(), existing.get());
    EXPECT_EQ(ReceiverObjects(), 1u);
}

TEST_F(HostReceiverTest, TheApplicationsQuitReachesTheShellAndTheCurrentPlayer) {
    Service()->Init();
    EventTap tap({"Application.Exit"});
    Service()->View()->OnApplicationQuit();  // as the engine calls it
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "QuitApp from SendMessage"));
    EXPECT_EQ(tap.QueuedNames(), std::vector<std::string>{"Application.Exit"});

    // Without a model (so no current player) only the signal goes out.
    ApplicationReceiverService bare(nullptr, injector.Get<ApplicationQuitSignal>());
    bare.QuitApp();
    EXPECT_EQ(quits, 2);
    EXPECT_TRUE(tap.QueuedNames().empty());
}

TEST_F(HostReceiverTest, TheApplicationExitIsAHostCall) {
    auto host = std::make_shared<RecordingHost>();
    ApplicationServiceMobile(host).ApplicationExit(false);
    EXPECT_EQ(host->Calls, std::vector<std::string>{"unityApplicationExit"});

    // The phone's host only logs the call; without one the exit is logged as impossible.
    LoggedHostApplication().Call("AuthenticateUser");
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Trying to call JS function 'AuthenticateUser'."));
    ApplicationServiceMobile(nullptr).ApplicationExit(false);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot ask to be closed"));
}

// Each press is one call of the host's page by name, after its log line.
TEST_F(HostReceiverTest, TheLearnMoreAndPoweredByRequestsAreOneHostCallEach) {
    auto host = std::make_shared<RecordingHost>();
    injector.BindValue<IHostApplication>(host);
    binder.Bind<LearnMoreSignal>().To<LearnMoreCommand>();
    binder.Bind<PoweredBySignal>().To<PoweredByCommand>();
    injector.Get<PoweredBySignal>()->Dispatch();
    injector.Get<PoweredBySignal>()->Dispatch();
    injector.Get<LearnMoreSignal>()->Dispatch();
    EXPECT_EQ(host->Calls, (std::vector<std::string>{"OpenPoweredByUrl", "OpenPoweredByUrl", "OpenLearnMoreUrl"}));
    auto lines = log->Texts(LogLevel::Info);
    EXPECT_EQ(2, std::count(lines.begin(), lines.end(), "!!! OpenPoweredByUrl"));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "!! OpenLearnMoreUrl"));
}

}  // namespace
}  // namespace cv::test
