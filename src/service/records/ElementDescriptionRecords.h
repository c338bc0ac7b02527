#pragma once
// The small records that hang off an element description: images, material and glow, the
// outline of a flat element, the model of a reconstructed one, sounds and slides.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/json/Json.h"
#include "service/records/ManifestEnums.h"
#include "service/records/Rectangle.h"
#include "service/records/ResourceInfo.h"
#include "service/records/Vector2.h"
#include "service/records/Vector3.h"

namespace cv {

enum class GlowEffect : int32_t { Unknown = 0, Pulse = 10 };
enum class GlowType : int32_t { Unknown = 0, Holo = 10, Metalic = 20 };
enum class MaterialType : int32_t { Plastic = 0, Metal = 10, Glass = 20, Mat = 30, Glow = 40 };

// One image of an element with the rectangles of the pictures it holds.
struct AtlasInfo {
    int32_t Height = 0;
    int32_t Width = 0;
    std::shared_ptr<ResourceInfo> Resource;
    std::vector<Rectangle> Sprites;
    CV_JSON_MEMBERS();
};

struct GlowInfo {
    std::string Color;
    float Intensity = 0;
    GlowEffect Effect = GlowEffect::Unknown;
    GlowType Type = GlowType::Unknown;
    CV_JSON_MEMBERS();
};

struct MaterialInfo {
    std::string Color;
    MaterialType Material = MaterialType::Plastic;
    std::shared_ptr<GlowInfo> Glow;
    CV_JSON_MEMBERS();
};

// The outline from which a flat element's mesh is built.
struct FlatReconstructionInfo {
    std::vector<Vector2> FrontVertices;
    std::vector<Vector2> FrontUVs;
    int32_t TotalElements = 0;
    float WhiteShare = 0;
    CV_JSON_MEMBERS();
};

// A 3D model given as Wavefront OBJ text.
struct ModelReconstructionInfo {
    std::string Obj;
    std::string Color;
    MaterialType Material = MaterialType::Plastic;
    CV_JSON_MEMBERS();
};

struct SoundInfo {
    std::shared_ptr<ResourceInfo> Resource;
    std::string EventName;
    CV_JSON_MEMBERS();
};

// One slide of a picture counter; `Order` indexes the element's atlases.
struct SlideInfo {
    std::string Name;
    int32_t Value = 0;
    int32_t Order = 0;
    CV_JSON_MEMBERS();
};

struct LockInfo {
    int32_t Id = 0;
    int32_t LockedBy = 0;
    CV_JSON_MEMBERS();
};

struct PilotElementState {
    int32_t Id = 0;
    std::shared_ptr<Vector3> Position;
    int32_t BottomFace = 0;
    std::optional<int32_t> OwnerId;
    CV_JSON_MEMBERS();
};

struct PilotElement {
    int32_t Id = 0;
    GameElementType Type = GameElementType::Any;
    std::shared_ptr<PilotElementState> State;
    std::optional<int32_t> LockedBy;
    CV_JSON_MEMBERS();
};

// A colour of the description records: six or eight hexadecimal digits (red, green, blue,
// optional alpha), optionally after "#" or "0x". Empty is white; a missing alpha is opaque.
struct ColorRgba {
    uint8_t R = 255, G = 255, B = 255, A = 255;
    // Null when the text is not such a colour.
    static std::optional<ColorRgba> Parse(const std::string& text);
};

}  // namespace cv

CV_ENUM_NAMES(cv::GlowEffect, Unknown, Pulse);
CV_ENUM_NAMES(cv::GlowType, Unknown, Holo, Metalic);
CV_ENUM_NAMES(cv::MaterialType, Plastic, Metal, Glass, Mat, Glow);
