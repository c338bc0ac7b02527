// The phone shell's start of a table: play mode, local player, load mode and save version.
#include <gtest/gtest.h>

#include "app/EngineGameStateProviderFactory.h"
#include "app/LocalGameStateProvider.h"
#include "mobile/MobileAppManager.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/Player.h"
#include "model/ModelTestSupport.h"

namespace cv::test {
namespace {

TEST(MobileAppManagerTest, LoadSetupStartsAnOnlineOrAHotSeatTable) {
    ModelEnvironment env;
    Config::Instance().SetStateProviderFactory(std::make_shared<EngineGameStateProviderFactory>("/data"));
    Model& model = Model::Instance();
    MobileAppManager shell(&model, nullptr);
    shell.SetSignedInUserId(42);

    shell.LoadSetup("2.1", 7, 2, false, true);
    EXPECT_EQ(Config::Instance().PlayMode(), PlayMode::HotSeat);
    EXPECT_EQ(model.Mode(), ModelMode::Demo);
    EXPECT_EQ(model.ContentId(), 7);
    EXPECT_EQ(model.PlayersNum(), 2);
    EXPECT_EQ(model.CurrentPlayer()->Id(), 1);
    auto local = std::dynamic_pointer_cast<LocalGameStateProvider>(model.StateProvider());
    ASSERT_TRUE(local);
    EXPECT_EQ(local->SavePath(), "/data/cv-mobile-save-7-2.1.txt");

    shell.LoadSetup("2.1", 8, 4, true, false);
    EXPECT_EQ(Config::Instance().PlayMode(), PlayMode::Online);
    EXPECT_EQ(model.Mode(), ModelMode::Game);
    EXPECT_EQ(model.CurrentPlayer()->Id(), 42);
    EXPECT_FALSE(std::dynamic_pointer_cast<LocalGameStateProvider>(model.StateProvider()));
}

}  // namespace
}  // namespace cv::test
