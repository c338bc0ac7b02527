/*
 * Passes the elements that the view reports as released to the current player's seat, which
 * transfers them to the table; without a seat the release is logged and dropped.
 */
#include "ui/hand/GlobalDragListenerMediator.h"

#include "base/Log.h"
#include "model/Model.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "platform/compose/Injector.h"

namespace cv {

GlobalDragListenerMediator::GlobalDragListenerMediator(Injector&) : DomainModel(&Model::Instance()) {}

void GlobalDragListenerMediator::OnRegister() {
    // The view has to listen to its drop area before it has anything to report.
    GetView().Initialize();
    _release = GetView().OnDragReleaseSignal.AddListener(
        [this](const std::vector<std::shared_ptr<Element>>& elements) { InstantiateOnScene(elements); });
}

void GlobalDragListenerMediator::OnRemove() { GetView().OnDragReleaseSignal.RemoveListener(_release); }

void GlobalDragListenerMediator::InstantiateOnScene(const std::vector<std::shared_ptr<Element>>& elements) {
    const auto& player = DomainModel ? DomainModel->CurrentPlayer() : nullptr;
    auto seat = player ? player->Seat() : nullptr;
    if (!seat) {
        Log::Error("Current seat is null, abort elements transfer");
        return;
    }
    // Null entries are skipped just for this log text; the list itself is passed on as it came.
    std::string ids;
    for (const auto& element : elements)
        if (element) ids += ", " + std::to_string(element->Id());
    Log::Debug("Handle drag release on scene. Elements ids: " + ids);
    seat->TransferToTable(&elements);
}

}  // namespace cv
