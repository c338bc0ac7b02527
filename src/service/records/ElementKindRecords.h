#pragma once
// The parts of an element description that only one kind of element uses: the magnetic map
// of a board, the group of a random element, the settings of surfaces, tables, picture
// counters and game pieces.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/records/ElementDescriptionRecords.h"
#include "service/json/Json.h"
#include "service/records/ManifestEnums.h"
#include "service/records/Vector2.h"

namespace cv {

// The shapes of a magnetic map as the service describes them. They live in their own
// namespace because the model's snap areas built from them (model/MagneticCircle.h) use the
// name MagneticCircle too.
namespace service {

struct MagneticShape {
    // The angle in degrees a snapped element turns to, relative to the board.
    std::optional<float> Angle;
    // The face a snapped element shows.
    std::optional<uint8_t> BottomFace;
    // Centre of the shape in the element's plane; when null the snap area uses MagneticPoint.
    std::shared_ptr<Vector2> Center;
    // The point a snapped element is moved to.
    std::shared_ptr<Vector2> MagneticPoint;

    CV_JSON_MEMBERS();
};

struct MagneticCircle : MagneticShape {
    float Radius = 0;

    CV_JSON_MEMBERS();
};

struct MagneticRectangle : MagneticShape {
    // The corners in order; the snap area treats them as a polygon.
    std::vector<Vector2> Corners;

    CV_JSON_MEMBERS();
};

}  // namespace service

// The magnetic areas on an element's face (key "FrontMagneticMap" of a description).
struct MagneticMapInfo {
    std::vector<service::MagneticCircle> Circles;
    std::vector<service::MagneticRectangle> Rectangles;
    // The kinds of element that snap to this map; null lets every kind snap (an empty list
    // lets none).
    std::optional<std::vector<GameElementType>> ElementTypes;

    // Whether elements of this kind snap to the map.
    bool AcceptsElementType(GameElementType type) const;
    // "'2' circles, '0' rectangles"
    std::string ToString() const;

    CV_JSON_MEMBERS();
};

// The pictures of a picture counter in the order of their values.
struct PictureCounterInfo {
    std::vector<SlideInfo> Slides;

    CV_JSON_MEMBERS();
};

// The group from which a random element draws.
struct RandomElementInfo {
    // The kind of the elements in the group; the random element counts as this kind.
    GameElementType ElementsType = GameElementType::Any;
    // The ElementIds of the descriptions in the group, in order.
    std::vector<int32_t> ElementIds;
    int32_t GroupId = 0;
    std::string GroupName;

    CV_JSON_MEMBERS();
};

struct SurfaceElementInfo {
    // The colour of the scene's fog for this surface, as an HTML colour.
    std::string FogColor = "#000000";

    CV_JSON_MEMBERS();
};

// How the table cloth follows the table's scale: Fill repeats the texture over the scaled
// table, Resize grows the texture with it.
enum class ScaleMode : int32_t { Fill = 0, Resize = 10 };

struct TableElementInfo {
    ScaleMode TableclothScaleMode = ScaleMode::Fill;

    CV_JSON_MEMBERS();
};

// How a game piece turns when flipped.
enum class FlipRotationType : int32_t { Default = 0, OppositeSide = 10 };

struct GamePieceElementInfo {
    FlipRotationType FlipRotation = FlipRotationType::Default;

    CV_JSON_MEMBERS();
};

}  // namespace cv

CV_ENUM_NAMES(cv::ScaleMode, Fill, Resize);
CV_ENUM_NAMES(cv::FlipRotationType, Default, OppositeSide);
