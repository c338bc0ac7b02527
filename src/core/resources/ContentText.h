#pragma once
// The text tests of content URLs: ordinal, with or without regard to ASCII letter case.
#include <string>
#include <string_view>

namespace cv::ContentText {

std::string Trim(std::string_view text);
// The first position of `part` in `text` without regard to case; -1 when absent.
long IndexOfIgnoreCase(std::string_view text, std::string_view part);
bool EndsWithIgnoreCase(std::string_view text, std::string_view end);
bool StartsWithIgnoreCase(std::string_view text, std::string_view start);
inline bool ContainsIgnoreCase(std::string_view text, std::string_view part) { return IndexOfIgnoreCase(text, part) >= 0; }

}  // namespace cv::ContentText
