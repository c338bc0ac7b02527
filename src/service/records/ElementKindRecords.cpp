/*
 * Lists the members that the records for particular kinds of element carry in JSON, and lets a
 * magnetic map say which element kinds it accepts and how many shapes it holds.
 */
#include "service/records/ElementKindRecords.h"

#include <algorithm>

#include "base/Format.h"
#include "service/json/JsonRecord.h"

namespace cv {

namespace service {
CV_JSON_RECORD(MagneticShape, Angle, BottomFace, Center, MagneticPoint)
CV_JSON_RECORD_DERIVED(MagneticCircle, MagneticShape, Radius)
CV_JSON_RECORD_DERIVED(MagneticRectangle, MagneticShape, Corners)
}  // namespace service

CV_JSON_RECORD(MagneticMapInfo, Circles, Rectangles, ElementTypes)
CV_JSON_RECORD(PictureCounterInfo, Slides)
CV_JSON_RECORD(RandomElementInfo, ElementsType, ElementIds, GroupId, GroupName)
CV_JSON_RECORD(SurfaceElementInfo, FogColor)
CV_JSON_RECORD(TableElementInfo, TableclothScaleMode)
CV_JSON_RECORD(GamePieceElementInfo, FlipRotation)

bool MagneticMapInfo::AcceptsElementType(GameElementType type) const {
    // The null test has to precede the search, which dereferences the optional; an empty list goes
    // on to the search and matches nothing.
    if (!ElementTypes) return true;
    return std::find(ElementTypes->begin(), ElementTypes->end(), type) != ElementTypes->end();
}

std::string MagneticMapInfo::ToString() const {
    return Format("'{0}' circles, '{1}' rectangles", Circles.size(), Rectangles.size());
}

}  // namespace cv
