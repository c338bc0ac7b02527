/*
 * Fills the two steps popups from the turn control and opens their windows. Both Build methods
 * first call AddSteps, which turns the step titles into icon items, and go on to Open only when it
 * added some. With no service, model, turn control or titles they return false and open nothing.
 */
#include "ui/menus/MobileStepsMenu.h"

#include <algorithm>

#include "app/IWindowsManager.h"
#include "engine/input/Input.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "model/players/TurnControl.h"
#include "ui/menus/MobileStepsMenuView.h"
#include "ui/menus/StepsMenu.h"
#include "ui/menus/StepsMenuView.h"

namespace cv {
namespace {

// The service is used unchecked, which holds because AddSteps has returned true by then. Both view
// types open under the same GUIElements entry.
template <class View>
void Open(const std::shared_ptr<MenuService>& service, const std::vector<std::shared_ptr<IMenuElement>>& items,
          const Vec2& position) {
    IWindowsManager* windows = service->WindowsManager();
    auto view =
        windows ? windows->Show<View>(GUIElements::MobileStepsMenu, ShowMethod::Simple, RenderCamera::PixelPerfect) : nullptr;
    if (view) view->Build(items, position);
}

}  // namespace

bool MobileStepsMenu::AddSteps(PopupMenuBase& menu, const std::shared_ptr<MenuService>& service, StepSwitch switchStep) {
    Model* model = service ? service->DomainModel() : nullptr;
    const auto& control = model ? model->TurnControl() : nullptr;
    auto titles = control ? control->GetStepTittles() : std::nullopt;
    if (!titles) return false;
    const auto current = control->CurrentStepIndex();
    // Five titles give three items, numbered 0 to 2.
    const auto count = std::min(static_cast<int32_t>(titles->size()), MaxSteps);
    if (!switchStep) {
        // Held weakly so that a menu item does not keep the turn control alive after its game.
        std::weak_ptr<TurnControl> weak = control;
        switchStep = [weak](int32_t stepIdx, bool mod) {
            if (auto live = weak.lock()) live->SwitchStep(stepIdx, mod);
        };
    }
    for (int32_t i = 0; i < count; ++i)
        menu.AddGraphicalElement(
            (*titles)[static_cast<size_t>(i)], i,
            [switchStep, i] {
                // Read at the click, not at the build.
                const Input& input = Input::Instance();
                switchStep(i, input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift));
            },
            current && *current == i);
    // An empty title list also counts as nothing added.
    return count > 0;
}

bool MobileStepsMenu::Build(const std::shared_ptr<MenuService>& service, const Vec2& position) {
    if (!AddSteps(*this, service)) return false;
    Open<MobileStepsMenuView>(service, Elements, position);
    return true;
}

bool StepsMenu::Build(const std::shared_ptr<MenuService>& service, const Vec2& position) {
    if (!MobileStepsMenu::AddSteps(*this, service)) return false;
    Open<StepsMenuView>(service, Elements, position);
    return true;
}

}  // namespace cv
