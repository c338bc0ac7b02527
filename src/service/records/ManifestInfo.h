#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/records/ElementDescriptionRecords.h"
#include "service/records/ElementKindRecords.h"
#include "service/json/Json.h"
#include "service/records/ManifestEnums.h"
#include "service/records/PreviewInfo.h"
#include "service/records/ResourceInfo.h"
#include "service/records/Vector3.h"

namespace cv {

// The description of one kind of game element in the service's content: its kind, how its
// 3D form is made, its sizes, images, sounds and snap areas, and the records of the special
// kinds. Records the service may leave out are null pointers.
struct ManifestInfo {
    int64_t ElementId = 0;
    int64_t PublicElementId = 0;
    std::string ElementName;
    GameElementType ElementType = GameElementType::Any;
    GameElementForm ElementForm = GameElementForm::Unknown;
    std::shared_ptr<PreviewInfo> Preview;
    RepresentationType Representation = RepresentationType::Unknown;
    // The second atlas serves the upright part of a vertical token. Null when the content
    // sent none, apart from an empty list.
    std::optional<std::vector<AtlasInfo>> Atlases;
    std::optional<std::vector<SoundInfo>> Sounds;
    // The atlases to draw from, empty when the content sent none.
    const std::vector<AtlasInfo>& AtlasList() const;
    std::shared_ptr<ResourceInfo> Prefab;
    std::shared_ptr<FlatReconstructionInfo> FlatReconstruction;
    std::shared_ptr<FlatReconstructionInfo> FlatReconstruction2;
    std::shared_ptr<FlatReconstructionInfo> FlatReconstructionCollider;
    std::shared_ptr<ModelReconstructionInfo> ModelReconstruction;
    std::shared_ptr<MaterialInfo> Material;
    // Size along X (width), Y (depth) and Z (thickness).
    std::shared_ptr<Vector3> BoundingBox;
    std::shared_ptr<Vector3> BoundingBox2;
    float Scale = 0;
    float CounterFontSize = 0;
    std::shared_ptr<MagneticMapInfo> FrontMagneticMap;
    int32_t HandSizePercentage = 0;
    std::shared_ptr<::cv::RandomElementInfo> RandomElementInfo;
    std::shared_ptr<SurfaceElementInfo> SurfaceInfo;
    std::shared_ptr<TableElementInfo> TableInfo;
    ::cv::TokenType TokenType = ::cv::TokenType::Unknown;
    ::cv::GamePiecesType GamePiecesType = ::cv::GamePiecesType::Unknown;
    ::cv::DiceType DiceType = ::cv::DiceType::Unknown;
    std::shared_ptr<::cv::PictureCounterInfo> PictureCounterInfo;
    std::shared_ptr<GamePieceElementInfo> GamePieceInfo;
    // JSON text of the element's compound collision shape.
    std::string AdvancedCollider;

    CV_JSON_MEMBERS();
};

}  // namespace cv
