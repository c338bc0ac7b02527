#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BindingTables.h"
#include "base/Errors.h"
#include "mobile/MobileShell.h"
#include "game/GameBindings.h"
#include "scene/SceneBindings.h"
#include "ui/UiBindings.h"

namespace cv {
namespace {

// The rows of the wiring whose classes are not built yet. A change that builds one binds
// its row and takes it off this list.
TEST(BindingTablesTest, RowsNotYetBound) {
    const std::vector<std::string> expected = {
        "ClientStartSignal",
        "InitCompleteSignal",
        "ReinitializeGameSignal",
        "ReinitializeTableSignal",
        "NeedToUrlVarsSignal",
        "UnlockKeyboardSignal",
        "ShowMobileMenuSignal",
        "NeedToUrlVarsSignal -> UrlVariablesCommand",
        "StatusPanelView -> StatusPanelMediator",
        "CustomStatusPanelView -> CustomStatusPanelMediator",
        "CameraPanelView -> CameraPanelMediator",
        "JoystickPanelView -> JoystickPanelMediator",
        "ZoomPanelView -> ZoomPanelMediator",
        "RoomStateService",
        "Camera APP_STARTUP_CAMERA",
    };
    // The layers above supply their own rows.
    MobileShell::Provide(std::nullopt);
    SceneBindings::Provide();
    GameBindings::Provide();
    UiBindings::Provide();
    EXPECT_EQ(BindingTables::Unbound(), expected);
}

TEST(BindingTablesTest, ARowNameTheTablesDoNotHoldIsRefused) {
    const auto before = BindingTables::Unbound();
    EXPECT_THROW(BindingTables::Provide("ElementMeshFactroy", [](AppContext&) {}), ArgumentException);
    EXPECT_THROW(BindingTables::Provide("", [](AppContext&) {}), ArgumentException);
    EXPECT_EQ(BindingTables::Unbound(), before);
    BindingTables::Provide("ElementMeshFactory", [](AppContext&) {});
    EXPECT_EQ(BindingTables::Unbound().size(), before.size() - 1);
}

}  // namespace
}  // namespace cv
