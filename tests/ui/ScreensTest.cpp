// The mode screens on their built-in templates and the powered-by badge: each screen carries
// the panels that are built (a panel not built yet is left out, its member none), and the
// badge asks for its link once per press after Initialize.
#include <gtest/gtest.h>

#include <memory>

#include "app/signals/ApplicationSignals.h"
#include "ui/OverlayFixture.h"
#include "ui/dialogs/TemplateParts.h"
#include "ui/menu/BadConnectionView.h"
#include "ui/menu/GameScreenView.h"
#include "ui/menu/PoweredByMediator.h"
#include "ui/menu/PreviewScreenView.h"
#include "ui/menu/ScreenTemplates.h"
#include "ui/menu/SetupScreenView.h"

namespace cv::test {
namespace {

class ScreensTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        storage->Remove("GameScreen");  // the fixture's plain stand-in
        ScreenTemplates::Register();
        ScreenTemplates::AddTo(*storage);
    }
};

TEST_F(ScreensTest, EachScreenCarriesTheBuiltPanels) {
    auto game = manager->Show<GameScreenView>(GUIElements::GameScreen, ShowMethod::Simple, RenderCamera::PixelPerfect);
    auto preview = manager->Show<PreviewScreenView>(GUIElements::PreviewScreen, ShowMethod::Simple, RenderCamera::Relative);
    auto setup = manager->Show<SetupScreenView>(GUIElements::SetupScreen, ShowMethod::Simple, RenderCamera::Relative);
    auto indicator = manager->Show<BadConnectionView>(GUIElements::MobileBadConnection, ShowMethod::ModalNoVisualization,
                                                      RenderCamera::PixelPerfect);
    ASSERT_TRUE(game && preview && setup);
    EXPECT_TRUE(indicator);
    for (const auto& misc : {game->Misc, preview->Misc, setup->Misc}) {
        ASSERT_TRUE(misc.lock());
        EXPECT_TRUE(misc.lock()->GetGameObject()->ActiveInHierarchy());
    }
    // The element catalog is not built: the setup screen carries none.
    EXPECT_FALSE(setup->Catalog.lock());
    EXPECT_TRUE(log->ContainsAny("carries no CatalogPanel"));
}

TEST_F(ScreensTest, ThePoweredByBadgeAsksOncePerPressAfterInitialize) {
    mediators.Bind<PoweredByView, PoweredByMediator>();
    auto signal = std::make_shared<PoweredBySignal>();
    injector.BindValue(signal);
    int asked = 0;
    signal->AddListener([&] { ++asked; });
    auto badge = GameObject::Create("PoweredBy", overlay.PixelPerfectDialogs.get());
    auto button = TemplateParts::Child<Button>(*badge, "PoweredByButton", 0, 0, 120, 40);
    auto view = badge->AddComponent<PoweredByView>();
    view->PoweredByButton = button;
    mediators.MediatePending();
    button->OnClickSignal.Dispatch();
    EXPECT_EQ(0, asked);  // not yet initialised
    view->Initialize();
    view->Initialize();
    button->OnClickSignal.Dispatch();
    button->OnClickSignal.Dispatch();
    EXPECT_EQ(2, asked);
}

}  // namespace
}  // namespace cv::test
