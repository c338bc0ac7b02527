/*
 * Collects an object's canvas texts, then its labels, each wrapped in a new adapter that shares
 * the label, so a size set through the adapter reaches the label itself.
 */
#include "core/text/LabelCanvasText.h"

#include "engine/scene/GameObject.h"

namespace cv {

std::vector<std::shared_ptr<ICanvasText>> LabelCanvasText::Collect(const GameObject& object, bool recurse) {
    auto texts = recurse ? object.GetComponentsInChildren<ICanvasText>(true) : object.GetComponents<ICanvasText>();
    auto labels = recurse ? object.GetComponentsInChildren<Label>(true) : object.GetComponents<Label>();
    for (auto& label : labels) texts.push_back(std::make_shared<LabelCanvasText>(std::move(label)));
    return texts;
}

}  // namespace cv
