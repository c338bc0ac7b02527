/*
 * Collects the items in the inherited Elements list, with the model's mode deciding which groups
 * are added, and hands the finished list to RadialMenuOpening::Open. What is offered is settled
 * while building, but each action takes the service through a weak pointer when it is chosen, so a
 * menu left open neither keeps the service alive nor acts once it is gone. The rings report a
 * position, which their callbacks turn into a zoom factor or a preset number.
 */
#include "ui/menus/RadialGlobalMenu.h"

#include <algorithm>

#include "app/ContextMenuData.h"
#include "app/IWindowsManager.h"
#include "core/DomainModelExtensions.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "ui/framework/BasePanelView.h"
#include "ui/menus/RadialMenuOpening.h"

namespace cv {
namespace {

// The open desktop hand panel's visibility; none without one.
std::optional<bool> HandPanelVisible(MenuService& service) {
    // A missing windows manager is treated like a panel that is not open: both give an empty list
    // and so no value. Callers must keep "no value" apart from false, which means the panel is
    // open but hidden.
    IWindowsManager* windows = service.WindowsManager();
    auto open = windows ? windows->GetOpened(GUIElements::HandPanel) : std::vector<std::shared_ptr<GameObject>>{};
    if (open.empty() || !open.front()) return std::nullopt;
    auto panel = open.front()->GetComponent<BasePanelView>();
    return panel ? std::optional<bool>(panel->IsVisible()) : std::nullopt;
}

}  // namespace

bool RadialGlobalMenu::Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
                             const std::shared_ptr<ILocalizer>&) {
    if (!requestData || !service) return false;
    std::weak_ptr<MenuService> weak = service;
    // Turns a MenuService member function and its arguments into an item action. The arguments are
    // copied into the returned closure, so they may be temporaries at the call.
    auto call = [weak](auto operation, auto... args) {
        return [weak, operation, args...] {
            if (auto live = weak.lock()) (live.get()->*operation)(args...);
        };
    };
    Model* model = service->DomainModel();
    // Without a model the mode is Undefined and both blocks below are skipped, which leaves help
    // alone.
    const ModelMode mode = model ? model->Mode() : ModelMode::Undefined;
    if (model && mode != ModelMode::Preview) {
        if (service->IsInterfaceVisible())
            AddGraphicalElement("context_menu_hide_interface", 11, call(&MenuService::TriggerInterface));
        else
            AddGraphicalElement("context_menu_show_interface", 22, call(&MenuService::TriggerInterface));
        // The panel is asked last, after the cheaper rule checks. When it gives no value, neither
        // the show nor the hide item is added.
        if (mode != ModelMode::Setup && model->Setup() && model->Setup()->AllowHand &&
            !DomainModelExtensions::IsPlayerSpectator(model))
            if (auto visible = HandPanelVisible(*service)) {
                if (*visible) AddGraphicalElement("context_menu_hide_hand", 37, call(&MenuService::SetHandVisible, false));
                else AddGraphicalElement("context_menu_show_hand", 36, call(&MenuService::SetHandVisible, true));
            }
        AddComplexTextMenuElement(
            "context_menu_zoom_camera", 28,
            [weak](int32_t i) {
                auto live = weak.lock();
                // The bounds check guards the array read. Position 3, the default, gives 1.0,
                // which is the "100%" label; labels and ZoomFactors must stay in the same order
                // and number.
                if (live && i >= 0 && i < static_cast<int32_t>(std::size(ZoomFactors))) live->SetCameraZoom(ZoomFactors[i]);
            },
            {"25%", "50%", "75%", "100%", "125%", "150%", "200%"}, ZoomDefault, std::nullopt);
        const int32_t total = service->GetCameraPresetsTotal();
        if (total > 0 && mode != ModelMode::Setup) {
            // The same list fills the ring and is captured by its action, so a position maps to
            // the slot number shown there. With 30 presets the clamp stops the range at 24.
            auto save = FillRange(1, std::clamp(total, 1, MaxSaveSlots), true);
            AddComplexNumericMenuElement(
                "context_menu_set_camera", 1,
                [weak, save](int32_t i) {
                    auto live = weak.lock();
                    if (live && i >= 0 && i < static_cast<int32_t>(save.size())) live->SaveCamera(save[static_cast<size_t>(i)]);
                },
                save, 0, false);
            // Entry 0 is there before any saved preset, so this ring is not empty even when
            // nothing has been saved. With presets 2 and 5 saved out of 6 the list is {0, 2, 5},
            // and choosing position 2 goes to preset 5, not preset 2.
            std::vector<int32_t> saved{0};
            for (int32_t n = 1; n <= std::min(total, MaxGoToSlots); ++n)
                if (service->IsCameraPresetSaved(n)) saved.push_back(n);
            AddComplexNumericMenuElement(
                "context_menu_goto_camera", 0,
                [weak, saved](int32_t i) {
                    auto live = weak.lock();
                    if (live && i >= 0 && i < static_cast<int32_t>(saved.size())) live->GoToCamera(saved[static_cast<size_t>(i)]);
                },
                saved, 0, false);
        }
    }
    if (model && mode == ModelMode::Setup) {
        if (service->TableExist())
            AddGraphicalElement("context_menu_change_table_resolution", 32, call(&MenuService::ShowTableResolutionDialog));
        AddGraphicalElement("context_menu_set_zero_camera", 1, call(&MenuService::SetZeroCamera));
        AddGraphicalElement("context_menu_reset_zero_camera", 39, call(&MenuService::ResetZeroCamera));
        AddGraphicalElement("context_menu_goto_zero_camera", 0, call(&MenuService::GotoZeroCamera));
    }
    AddGraphicalElement("context_menu_show_help", 10, call(&MenuService::ShowHelp));
    return RadialMenuOpening::Open(Elements, *requestData, *service, RadialMenuView::FillMode::Full360);
}

}  // namespace cv
