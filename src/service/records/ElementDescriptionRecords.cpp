/*
 * Lists the members that the small description records carry in JSON, and parses their colour
 * text. The colour parser strips an optional prefix, checks the length, then decodes the digits
 * pair by pair.
 */
#include "service/records/ElementDescriptionRecords.h"

#include "base/HexDigit.h"
#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(ResourceInfo, Id, Name, Type, Content, Uri)
CV_JSON_RECORD(AtlasInfo, Height, Width, Resource, Sprites)
CV_JSON_RECORD(GlowInfo, Color, Intensity, Effect, Type)
CV_JSON_RECORD(MaterialInfo, Color, Material, Glow)
CV_JSON_RECORD(FlatReconstructionInfo, FrontVertices, FrontUVs, TotalElements, WhiteShare)
CV_JSON_RECORD(ModelReconstructionInfo, Obj, Color, Material)
CV_JSON_RECORD(SoundInfo, Resource, EventName)
CV_JSON_RECORD(SlideInfo, Name, Value, Order)
CV_JSON_RECORD(LockInfo, Id, LockedBy)
CV_JSON_RECORD(PilotElementState, Id, Position, BottomFace, OwnerId)
CV_JSON_RECORD(PilotElement, Id, Type, State, LockedBy)

std::optional<ColorRgba> ColorRgba::Parse(const std::string& text) {
    std::string_view hex = text;
    if (hex.empty()) return ColorRgba{};
    if (hex[0] == '#') hex.remove_prefix(1);
    else if (hex.size() > 1 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) hex.remove_prefix(2);
    // The length is tested after the prefix is gone, so a lone "#" is rejected although empty text
    // is white.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Starting at 255 leaves alpha opaque when only three pairs follow: "#FF8000" gives 255, 128,
    // 0, 255.
    uint8_t bytes[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return ColorRgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace cv
