#pragma once
// The records of the element catalog: the web API's replies (a page of catalog entries, the
// path of groups down to a group) and the entry handed to the setup editor's catalog.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "service/json/Json.h"
#include "service/records/ManifestEnums.h"
#include "service/records/Vector3.h"
#include "service/web/ApiExtension.h"

namespace cv {

using ElementGroupType = ApiExtension::ElementGroupType;

struct CatalogElement {
    int32_t Id = 0;
    int32_t PublicId = 0;
    std::string Name;
    // Group (100) marks a group entry.
    GameElementType Type = GameElementType::Any;
    std::string PreviewUrl;
    std::optional<Vector3> BoundingBox;
    std::optional<int32_t> TotalInGroup;
    CV_JSON_MEMBERS();
};

struct CatalogElementsResponse {
    std::optional<std::vector<CatalogElement>> Elements;
    CV_JSON_MEMBERS();
};

struct CatalogGroup {
    int32_t Id = 0;
    std::string Name;
    std::optional<int32_t> ParentId;
    CV_JSON_MEMBERS();
};

struct CatalogPathResponce {
    ElementGroupType GroupType = ElementGroupType::Unknown;
    std::optional<std::vector<CatalogGroup>> Groups;
    CV_JSON_MEMBERS();
};

struct CatalogElementAdapter {
    // The catalog's own kinds; the values equal the element types.
    enum class ElementType : int32_t {
        Undefined = 0, Card = 1, Tile = 2, Token = 3, VerticalToken = 4, Board = 12, GamePiece = 13, Bag = 14, Dice = 22,
        RandomElement = 30, Table = 40, Skybox = 45, MusicDisc = 46, Counter = 47, Surface = 48, Container = 100
    };

    std::string Name;
    std::optional<int32_t> Id;
    std::optional<int32_t> PubilcId;
    std::string Url;
    ElementType Type = ElementType::Undefined;
    bool IsLeafUp = false;
    // None when the service sent no size.
    std::optional<Vector3> BoundingBox;
    int32_t TotalInGroup = 0;
    bool NeedUpdate = false;
    int32_t CountOnTable = 0;
};

}  // namespace cv

CV_ENUM_NAMES(cv::CatalogElementAdapter::ElementType, Undefined, Card, Tile, Token, VerticalToken, Board, GamePiece, Bag,
              Dice, RandomElement, Table, Skybox, MusicDisc, Counter, Surface, Container);
