/*
 * Copies at most maxShown input bytes, escaping as it goes, and marks a cut with three dots.
 */
#include "platform/realtime/PeerText.h"

#include <algorithm>

namespace cv {

std::string PeerText(std::string_view text, size_t maxShown) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    const size_t shown = std::min(text.size(), maxShown);
    out.reserve(shown + 8);
    for (size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Backslashes are escaped too, so typed text cannot pass for an escape: a newline byte
        // becomes \x0a, a backslash \x5c.
        if (c < 0x20 || c == 0x7F || c == '\\') {
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 0xF];
        } else {
            out += text[i];
        }
    }
    if (text.size() > shown) out += "...";
    return out;
}

}  // namespace cv
