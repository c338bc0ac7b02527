#include "scene/controllers/HiddenAreaController.h"

#include "scene/controllers/HiddenAreaHandController.h"

namespace cv {

HiddenAreaController::HiddenAreaController(Dependencies dependencies) : _d(std::move(dependencies)) {}
HiddenAreaController::~HiddenAreaController() { Dispose(); }
void HiddenAreaController::Init() {}
void HiddenAreaController::Dispose() {}
bool HiddenAreaController::Process(const std::shared_ptr<Event>&) { return true; }
SceneElement* HiddenAreaController::FindArea(SceneElement*) const { return nullptr; }
void HiddenAreaController::UpdateElement(SceneElement&, SceneElement&) {}
void HiddenAreaController::UpdateArea(SceneElement&) {}
void HiddenAreaController::UpdateAllAreas() {}

}  // namespace cv
