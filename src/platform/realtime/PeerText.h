#pragma once
// Texts that come from peers (names, keys, room names, server messages) before they reach a
// log line: control characters are written as \xNN escapes and the text is cut short, so a
// value with a newline cannot forge a line and a long one cannot flood the log.
#include <string>
#include <string_view>

namespace cv {

std::string PeerText(std::string_view text, size_t maxShown = 80);

}  // namespace cv
