/*
 * Scales canvas texts by screen width, through static weak references to the resizer that started
 * last. They keep nothing alive, so Resize does nothing once that resizer or its object is gone.
 */
#include "core/text/FontResizer.h"

#include <set>

#include "core/text/LabelCanvasText.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"

namespace cv {

std::weak_ptr<FontResizer> FontResizer::_instance;
std::weak_ptr<GameObject> FontResizer::_go;

void FontResizer::Init() {
    if (_initialized) return;
    _initialized = true;
    auto* object = GetGameObject();
    _instance = std::static_pointer_cast<FontResizer>(shared_from_this());
    _go = object ? object->shared_from_this() : nullptr;
    Resize();
}

void FontResizer::Resize() {
    auto resizer = _instance.lock();
    auto object = _go.lock();
    if (!resizer || !object || resizer->IsDestroyed() || object->IsDestroyed()) return;
    auto texts = LabelCanvasText::Collect(*object, resizer->RecurseChildren);
    if (texts.empty()) return;
    // With the default limits, width 1024 gives 0.5, clamped to 0.75, and size 30 becomes 22.
    float scale = resizer->Scale(Screen::Width());
    std::set<ICanvasText*> done;
    // A text collected twice must not be scaled twice.
    for (const auto& text : texts)
        if (done.insert(text.get()).second) text->SetFontSize(Resized(text->FontSize(), scale));
}

}  // namespace cv
