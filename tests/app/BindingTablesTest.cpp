#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "app/IConfig.h"
#include "app/events/AppEventProcessor.h"
#include "app/modes/IGameTimer.h"
#include "app/signals/StartupSignals.h"
#include "base/Errors.h"
#include "model/Config.h"
#include "platform/realtime/RoomStateService.h"
#include "support/AppContextFixture.h"
#include "mobile/MobileShell.h"
#include "game/GameBindings.h"
#include "scene/SceneBindings.h"
#include "ui/UiBindings.h"

namespace cv {
namespace {

// Every row of the wiring is bound once the layers above supply theirs.
TEST(BindingTablesTest, EveryRowIsBound) {
    // The layers above supply their own rows.
    MobileShell::Provide(std::nullopt);
    SceneBindings::Provide();
    GameBindings::Provide();
    UiBindings::Provide();
    EXPECT_THAT(BindingTables::Unbound(), testing::IsEmpty());
}

TEST(BindingTablesTest, ARowNameTheTablesDoNotHoldIsRefused) {
    const auto before = BindingTables::Unbound();
    EXPECT_THROW(BindingTables::Provide("ElementMeshFactroy", [](AppContext&) {}), ArgumentException);
    EXPECT_THROW(BindingTables::Provide("", [](AppContext&) {}), ArgumentException);
    EXPECT_EQ(BindingTables::Unbound(), before);
    BindingTables::Provide("ElementMeshFactory", [](AppContext&) {});
    EXPECT_EQ(BindingTables::Unbound().size(), before.size() - 1);
}

// A context that maps its binding tables without starting the application.
class MappedContext : public AppContext {
public:
    using AppContext::AppContext;
    void Map() { MapBindings(); }
};

class BoundRowsTest : public test::AppContextFixture {
protected:
    void SetUp() override {
        test::AppContextFixture::SetUp();
        MobileShell::Provide(std::nullopt);
        SceneBindings::Provide();
        GameBindings::Provide();
        UiBindings::Provide();
    }
};

// Nothing on this client sends the start variables' signal, but a sender gets the start
// variables applied again: the command is made by the container and writes the one
// configuration every command reads.
TEST_F(BoundRowsTest, TheStartVariablesSignalRunsItsCommandOnTheSharedConfiguration) {
    MappedContext context(*view, environment);
    Capture();
    context.Map();
    auto& injections = context.Injections();
    auto config = injections.Get<IConfig>();
    config->SetContentId(7);
    config->SetLocalization("de");
    injections.Get<NeedToUrlVarsSignal>()->Dispatch();
    EXPECT_EQ(config->ContentId(), 1);
    EXPECT_EQ(config->Localization(), "en");
    EXPECT_EQ(Config::Instance().Platform(), ClientPlatformType::Android);
    EXPECT_THAT(logger->Texts(LogLevel::Info), ::testing::Contains("UrlVariablesCommand CompleteHandler"));
    EXPECT_TRUE(logger->Texts(LogLevel::Error).empty());
}

// Each room connection makes its own room-state service; the container's one holds no
// connection, so it stamps nothing and never reports the table as changed.
TEST_F(BoundRowsTest, TheContainersRoomStateServiceHoldsNoRoom) {
    MappedContext context(*view, environment);
    Capture();
    context.Map();
    auto& in = context.Injections();
    RoomStateService::ResetForTests();
    auto roomState = in.Get<RoomStateService>();
    ASSERT_TRUE(roomState);
    EXPECT_EQ(in.Get<RoomStateService>(), roomState);
    roomState->UpdateState(1);
    roomState->SyncState(1);
    EXPECT_FALSE(roomState->IsStateChanged());
    EXPECT_EQ(RoomStateService::LastCachedStateTime(), 0);
    EXPECT_TRUE(logger->Texts(LogLevel::Error).empty());
}

// The application processor holds the container's one play-time tracker.
TEST_F(BoundRowsTest, TheApplicationProcessorHoldsTheContainersGameTimer) {
    MappedContext context(*view, environment);
    Capture();
    context.Map();
    auto& in = context.Injections();
    auto timer = in.Get<IGameTimer>();
    ASSERT_TRUE(timer);
    EXPECT_EQ(in.Get<AppEventProcessor>()->GameTimer(), timer);
}

}  // namespace
}  // namespace cv
