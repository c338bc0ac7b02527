#pragma once
// Texts on screen made of a localized format and values. The format is content and its
// values may come from other players (display names), so: every text value is escaped
// before it meets the label's mark-up (a name shows as typed), the format keeps its own
// mark-up, and a placeholder without a value stays as it stands and is logged, never read
// past the values.
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "base/Format.h"

namespace cv {

class ScreenText {
public:
    // `what` names the text (its key) in the log line of a placeholder without a value.
    static std::string Format(std::string_view format, std::vector<FormatArg> values, std::string_view what);
    // The same with untyped values: texts, integers, floats, bools and seat colours; a value of
    // any other kind shows as empty, with a logged error.
    static std::string FormatValues(std::string_view format, const std::vector<std::any>& values, std::string_view what);
    static FormatArg ArgOf(const std::any& value);
};

}  // namespace cv
