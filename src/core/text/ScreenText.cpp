/*
 * Builds screen texts from a format and values. FormatValues turns untyped values into format
 * arguments through ArgOf, then hands them to Format, which escapes the texts, fills the
 * placeholders and logs those it could not fill.
 */
#include "core/text/ScreenText.h"

#include <cstdint>

#include "base/Log.h"
#include "engine/overlay/Label.h"
#include "service/records/SeatColor.h"

namespace cv {

std::string ScreenText::Format(std::string_view format, std::vector<FormatArg> values, std::string_view what) {
    // Only text values are escaped, and before formatting: escaping the finished text would also
    // break the mark-up that belongs to the format.
    for (auto& value : values)
        if (const auto* text = std::get_if<std::string>(&value.Value())) value = FormatArg(Label::Escape(*text));
    size_t unmatched = 0, oversized = 0;
    std::string text = FormatArgs(format, values, &unmatched, &oversized);
    if (unmatched > 0)
        Log::Warn("The text of {0} has {1} placeholders without a value: shown as they are", what, unmatched);
    if (oversized > 0)
        Log::Warn("The text of {0} has {1} placeholders wider than {2}: shown as they are", what, oversized,
                  kFormatWidthLimit);
    return text;
}

std::string ScreenText::FormatValues(std::string_view format, const std::vector<std::any>& values, std::string_view what) {
    std::vector<FormatArg> args;
    args.reserve(values.size());
    // Each value yields one argument, even an empty or unsupported one, so the placeholder numbers
    // still point at the right values.
    for (const auto& value : values) args.push_back(ArgOf(value));
    return Format(format, std::move(args), what);
}

// The casts match the exact stored type without conversion: an int16_t, for example, matches none
// of them and reaches the error.
FormatArg ScreenText::ArgOf(const std::any& value) {
    if (!value.has_value()) return {};
    if (const auto* v = std::any_cast<std::string>(&value)) return *v;
    if (const auto* v = std::any_cast<const char*>(&value)) return *v;
    if (const auto* v = std::any_cast<int32_t>(&value)) return *v;
    if (const auto* v = std::any_cast<int64_t>(&value)) return *v;
    if (const auto* v = std::any_cast<uint32_t>(&value)) return *v;
    // Widened so that 65 is passed on as a number, not as a character.
    if (const auto* v = std::any_cast<uint8_t>(&value)) return static_cast<int32_t>(*v);
    if (const auto* v = std::any_cast<float>(&value)) return *v;
    if (const auto* v = std::any_cast<double>(&value)) return *v;
    if (const auto* v = std::any_cast<bool>(&value)) return *v;
    if (const auto* v = std::any_cast<SeatColor>(&value)) return *v;
    Log::Error("A text value of kind {0} cannot be shown", value.type().name());
    return {};
}

}  // namespace cv
