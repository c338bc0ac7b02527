/*
 * Looks texts up through the resource manager; without a manager every lookup gives none, so
 * callers need no separate check.
 */
#include "core/resources/ResourceTextSource.h"

#include "core/resources/IResourceManager.h"

namespace cv {

std::optional<std::string> ResourceTextSource::FindText(const std::string& name) const {
    if (!_resources) return std::nullopt;
    auto text = _resources->Get<TextAsset>(name);
    if (!text || text->IsDestroyed()) return std::nullopt;
    return text->Text();
}

}  // namespace cv
