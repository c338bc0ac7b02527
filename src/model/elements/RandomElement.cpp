/*
 * Answers two questions about a group of descriptions from the element's manifest: whether its
 * kind can be flipped, and which setup description stands for it.
 */
#include "model/elements/RandomElement.h"

#include "model/Model.h"
#include "service/records/ManifestInfo.h"

namespace cv {

bool RandomElement::AllowFlip() {
    if (!AllowInteract() || State()->Locked()) return false;
    const auto& manifest = Manifest();
    if (!manifest || !manifest->RandomElementInfo) return false;
    auto type = manifest->RandomElementInfo->ElementsType;
    return type == GameElementType::Cards || type == GameElementType::Tiles || type == GameElementType::Tokens ||
           type == GameElementType::GamePieces;
}

std::shared_ptr<ManifestInfo> RandomElement::GetElementManifest() const {
    auto* model = Model();
    if (!model) return nullptr;
    int64_t first = 0;
    if (Manifest() && Manifest()->RandomElementInfo && !Manifest()->RandomElementInfo->ElementIds.empty())
        first = Manifest()->RandomElementInfo->ElementIds.front();
    // Only the first id counts: for a group of 40 and 41 this looks for 40. Null entries are
    // passed over, and the first match wins.
    for (const auto& description : model->SetupElementsInfo)
        if (description && description->ElementId == first) return description;
    return nullptr;
}

}  // namespace cv
