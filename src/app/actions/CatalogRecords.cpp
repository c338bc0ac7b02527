/*
 * Ties the catalog's reply records to their JSON fields; CatalogElementAdapter is absent, as Adapt
 * fills it in code.
 */
#include "app/actions/CatalogRecords.h"

#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(CatalogElement, Id, PublicId, Name, Type, PreviewUrl, BoundingBox, TotalInGroup)
CV_JSON_RECORD(CatalogElementsResponse, Elements)
CV_JSON_RECORD(CatalogGroup, Id, Name, ParentId)
CV_JSON_RECORD(CatalogPathResponce, GroupType, Groups)

}  // namespace cv
