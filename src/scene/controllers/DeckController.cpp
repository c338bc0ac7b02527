#include "scene/controllers/DeckController.h"

namespace cv {

DeckController::DeckController(Dependencies dependencies) : _d(std::move(dependencies)) {}
DeckController::~DeckController() { Dispose(); }
void DeckController::Init() {}
void DeckController::Dispose() {}
bool DeckController::Process(const std::shared_ptr<Event>&) { return true; }
void DeckController::UpdateTakeCount(Element&, int32_t) {}
void DeckController::HandleViewOnDragStart(const std::shared_ptr<InputReciever>&, const Vec2&) {}
bool DeckController::HandleViewOnDragEnd(const std::shared_ptr<InputReciever>&) { return false; }
void DeckController::HandleViewUpdate(float) {}

}  // namespace cv
