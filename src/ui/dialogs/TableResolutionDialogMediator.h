#pragma once
// The table-size dialog's mediator: a slider change rescales the table on screen through the
// table service, Apply stores the scale in the model's table state, and the dialog's close
// closes its window.
#include <memory>

#include "ui/dialogs/TableResolutionDialogView.h"
#include "ui/framework/GuiMediator.h"

namespace cv {

class GameTableView;
class ILocalizer;
class TableService;

class TableResolutionDialogMediator final : public GuiMediatorOf<TableResolutionDialogView> {
public:
    explicit TableResolutionDialogMediator(Injector& injector);

    std::shared_ptr<GameTableView> SceneTableView;
    std::shared_ptr<TableService> GameTableService;
    std::shared_ptr<ILocalizer> Localizer;

    void OnRegister() override;
    void OnRemove() override;

private:
    ListenerId _close = 0, _apply = 0, _scale = 0;
};

}  // namespace cv
