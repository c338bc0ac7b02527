/*
 * Decides which element descriptions may share a deck or a random element, mostly by comparing
 * bounding boxes. The deck test uses the boxes as they stand. The random element test first
 * compares kinds and subtypes, then tries the deck test, and only then lets AdaptBoundingBox
 * replace the boxes of library models. That step finds its table row through PrefabKey and writes
 * into the description, so later callers see the new size.
 */
#include "service/records/ManifestInfoExtensions.h"

#include <cctype>

#include "base/CaseFolding.h"

namespace cv {

namespace {

constexpr float CombineDelta = 0.15f;

std::string_view Trim(std::string_view text) {
    // The cast matters because std::isspace is undefined for negative char values, which UTF-8
    // bytes can be.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The file name of a path or address without its extension.
std::string_view FileNameWithoutExtension(std::string_view path) {
    // The folder part goes first, so a dot in a folder name is not taken for the extension:
    // "a.b/tray.v2.bundle" gives "tray.v2".
    auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    auto dot = path.rfind('.');
    if (dot != std::string_view::npos) path = path.substr(0, dot);
    return path;
}

bool BoxesMatch(const ManifestInfo& a, const ManifestInfo& b) {
    // A missing box on either side means no match; the pointer form of IsMatch covers b. Depths of
    // 0.8 and 0.9 match, while 0.8 and 1.2 do not.
    return a.BoundingBox && a.BoundingBox->IsMatch(b.BoundingBox.get(), CombineDelta);
}

}  // namespace

const std::vector<std::pair<std::string, Vector3>>& ManifestInfoExtensions::PrefabBoundingBoxes() {
    // Width (X), depth (Y) and height (Z) of the library models. More specific prefixes come
    // before the shorter ones they start with.
    static const std::vector<std::pair<std::string, Vector3>> table{
        {"meeple_large", Vector3(2.4f, 1.2f, 2.4f)},
        {"meeple", Vector3(1.6f, 0.8f, 1.6f)},
        {"pawn_large", Vector3(1.6f, 1.6f, 3.0f)},
        {"pawn", Vector3(1.1f, 1.1f, 2.2f)},
        {"cube_large", Vector3(1.2f, 1.2f, 1.2f)},
        {"cube", Vector3(0.8f, 0.8f, 0.8f)},
        {"disc_large", Vector3(2.5f, 2.5f, 0.4f)},
        {"disc", Vector3(1.6f, 1.6f, 0.4f)},
        {"cylinder", Vector3(1.0f, 1.0f, 1.0f)},
        {"cone", Vector3(1.0f, 1.0f, 1.4f)},
        {"pyramid", Vector3(1.2f, 1.2f, 1.2f)},
        {"house", Vector3(1.0f, 1.0f, 1.2f)},
        {"ship", Vector3(2.2f, 0.9f, 1.4f)},
        {"crystal", Vector3(0.8f, 0.8f, 1.4f)},
        {"heart", Vector3(1.2f, 0.5f, 1.1f)},
        {"star", Vector3(1.4f, 0.5f, 1.4f)},
        {"coin", Vector3(1.8f, 1.8f, 0.25f)},
        {"d6", Vector3(1.6f, 1.6f, 1.6f)},
    };
    return table;
}

bool ManifestInfoExtensions::CanCombineToDeck(const ManifestInfo* source, const ManifestInfo* target) {
    if (!source || !target) return false;
    // The same id is enough, whatever the kind and even without bounding boxes.
    if (source->ElementId == target->ElementId) return true;
    if (source->ElementType != target->ElementType) return false;
    bool stackable = source->ElementType == GameElementType::Cards || source->ElementType == GameElementType::Tiles ||
                     (source->ElementType == GameElementType::Tokens && source->TokenType == TokenType::Horizontal);
    return stackable && BoxesMatch(*source, *target);
}

bool ManifestInfoExtensions::CanCombineToRandomElement(ManifestInfo* source, ManifestInfo* target) {
    if (!source || !target || source->ElementType != target->ElementType) return false;
    switch (source->ElementType) {
        case GameElementType::Tokens:
            if (source->TokenType != target->TokenType) return false;
            break;
        case GameElementType::GamePieces:
            if (source->GamePiecesType != target->GamePiecesType) return false;
            break;
        case GameElementType::Dice:
            if (source->DiceType != target->DiceType) return false;
            break;
        // Refused ahead of the deck test, whose id shortcut would otherwise accept two equal
        // counters.
        case GameElementType::Counters:
        case GameElementType::PictureCounters:
            return false;
        default:
            break;
    }
    // Descriptions that pass here return before either box is replaced.
    if (CanCombineToDeck(source, target)) return true;
    AdaptBoundingBox(source);
    AdaptBoundingBox(target);
    return source->BoundingBox && target->BoundingBox && BoxesMatch(*source, *target);
}

std::string ManifestInfoExtensions::PrefabKey(const ManifestInfo& manifest) {
    if (manifest.Representation != RepresentationType::Prefab &&
        manifest.Representation != RepresentationType::TexturedPrefab)
        return {};
    if (!manifest.Prefab || manifest.Prefab->Name.empty()) return {};
    std::string key(FileNameWithoutExtension(manifest.Prefab->Uri));
    // The dot is added even when the file name is empty, so an empty key can only mean that the
    // description is not adapted.
    key += '.';
    key += manifest.Prefab->Name;
    return ToLowerAscii(Trim(key));
}

ManifestInfo* ManifestInfoExtensions::AdaptBoundingBox(ManifestInfo* manifest) {
    if (!manifest) return manifest;
    std::string key = PrefabKey(*manifest);
    if (key.empty()) return manifest;
    // A non-empty key guarantees that Prefab is set. The name is trimmed separately because
    // trimming the key leaves spaces after the dot.
    std::string name = ToLowerAscii(Trim(manifest->Prefab->Name));
    for (const auto& [prefix, box] : PrefabBoundingBoxes()) {
        // Each row is tried on both key and name before the next row. File "Set1.bundle" with name
        // "Meeple_Large_Red" gives key "set1.meeple_large_red"; only the name matches, at the
        // "meeple_large" row.
        if (!StartsWith(key, prefix) && !StartsWith(name, prefix)) continue;
        // The table holds the unscaled model; the description gets its own scaled copy.
        Vector3 adapted = box;
        // Scale is 0 unless set, and multiplying by that would flatten the box to nothing. At 0.5,
        // a "cube_large" box becomes 0.6 on each axis. Starting from the table value keeps
        // repeated calls from scaling twice.
        if (manifest->Scale != 0 && manifest->Scale != 1) adapted = adapted * manifest->Scale;
        // A new object leaves other holders of the old box unaffected.
        manifest->BoundingBox = std::make_shared<Vector3>(adapted);
        break;
    }
    return manifest;
}

}  // namespace cv
