/*
 * Joins the dialog's signals to the table service and gives the view the scene table and the
 * localizer. The listener ids are kept so that OnRemove takes off just what OnRegister added.
 */
#include "ui/dialogs/TableResolutionDialogMediator.h"

#include "app/AppElement.h"
#include "core/text/ILocalizer.h"
#include "game/TableService.h"
#include "platform/compose/Injector.h"
#include "scene/table/GameTableView.h"

namespace cv {

TableResolutionDialogMediator::TableResolutionDialogMediator(Injector& injector)
    : GuiMediatorOf(injector),
      SceneTableView(injector.TryGet<GameTableView>(AppElement::SCENE_TABLE_CONTAINER)),
      GameTableService(injector.TryGet<TableService>()),
      Localizer(injector.TryGet<ILocalizer>()) {}

void TableResolutionDialogMediator::OnRegister() {
    auto& view = GetView();
    _close = view.CloseSignal.AddListener([this] { Close(); });
    _apply = view.ApplyChangesSignal.AddListener([this](const Vec3& scale) {
        // Without a table service the scale is dropped, while closing still works.
        if (GameTableService) GameTableService->UpdateManifest(scale);
    });
    _scale = view.SetTableScaleSignal.AddListener([this](const Vec3& scale) {
        if (GameTableService) GameTableService->SetScale(scale);
    });
    // Comes last, when the listeners are in place. The table and the localizer may be null; the
    // view checks for both.
    view.Initialize(SceneTableView, Localizer);
}

void TableResolutionDialogMediator::OnRemove() {
    auto& view = GetView();
    view.CloseSignal.RemoveListener(_close);
    view.ApplyChangesSignal.RemoveListener(_apply);
    view.SetTableScaleSignal.RemoveListener(_scale);
}

}  // namespace cv
