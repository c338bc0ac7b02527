/*
 * Trims and compares content URLs; the case-blind tests cut a piece of matching length and leave
 * the comparison to EqualsIgnoreCase.
 */
#include "core/resources/ContentText.h"

#include "base/CaseFolding.h"

namespace cv::ContentText {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

std::string Trim(std::string_view text) {
    // Text of nothing but white space leaves both ends equal and gives an empty string.
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

long IndexOfIgnoreCase(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) return -1;
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (EqualsIgnoreCase(text.substr(i, part.size()), part)) return static_cast<long>(i);
    return -1;
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view end) {
    // The size test must come first: the unsigned subtraction would wrap for a shorter text, and
    // substr would throw.
    return text.size() >= end.size() && EqualsIgnoreCase(text.substr(text.size() - end.size()), end);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && EqualsIgnoreCase(text.substr(0, start.size()), start);
}

}  // namespace cv::ContentText
