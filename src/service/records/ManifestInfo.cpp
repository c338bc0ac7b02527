/*
 * Names the members of the manifest record that take part in its JSON form and gives callers an
 * atlas list they can loop over without a null check.
 */
#include "service/records/ManifestInfo.h"

#include "service/json/JsonRecord.h"

namespace cv {

const std::vector<AtlasInfo>& ManifestInfo::AtlasList() const {
    // One shared empty vector outlives every call, so the returned reference stays valid when
    // Atlases is null.
    static const std::vector<AtlasInfo> none;
    return Atlases ? *Atlases : none;
}

CV_JSON_RECORD(ManifestInfo, ElementId, PublicElementId, ElementName, ElementType, ElementForm, Preview, Representation,
               Atlases, Sounds, Prefab, FlatReconstruction, FlatReconstruction2, FlatReconstructionCollider,
               ModelReconstruction, Material, BoundingBox, BoundingBox2, Scale, CounterFontSize, FrontMagneticMap,
               HandSizePercentage, RandomElementInfo, SurfaceInfo, TableInfo, TokenType, GamePiecesType, DiceType,
               PictureCounterInfo, GamePieceInfo, AdvancedCollider)

}  // namespace cv
