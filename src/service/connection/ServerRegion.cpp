/*
 * Picks the first dot-separated piece of an address that starts with the region prefix, normalizes
 * it and looks it up in a fixed list. Whatever fails along the way ends in the default region, so
 * callers get a listed code and no error.
 */
#include "service/connection/ServerRegion.h"

#include <array>
#include <string_view>

#include "base/CaseFolding.h"

namespace cv {

std::string ServerRegion::FromAddress(const std::string& url) {
    static constexpr std::array<std::string_view, 13> Known = {"asia", "uae", "sa",  "in", "us",   "tr", "eu",
                                                               "usw",  "kr",  "au", "jp", "ussc", "cae"};
    if (url.empty()) return Default;
    // The first piece between dots that begins with "app-" (case-sensitive, before trimming).
    std::string piece;
    bool found = false;
    size_t start = 0;
    // The bound includes size() so that an address ending in a dot yields one last empty piece.
    // The search stops at the first match even if its code turns out unknown: "app-xx.app-us"
    // gives "eu".
    while (start <= url.size()) {
        size_t dot = url.find('.', start);
        std::string_view part(url.data() + start, (dot == std::string::npos ? url.size() : dot) - start);
        if (part.substr(0, 4) == "app-") {
            piece = std::string(part);
            found = true;
            break;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (!found || piece.empty()) return Default;
    // Trim, lower-case (ASCII only, independent of any locale), remove every "app-".
    const char* blanks = " \t\r\n\f\v";
    const size_t first = piece.find_first_not_of(blanks);
    if (first == std::string::npos) return Default;
    piece = piece.substr(first, piece.find_last_not_of(blanks) - first + 1);
    piece = ToLowerAscii(piece);
    // Each search restarts from the beginning, so a prefix formed by an earlier removal goes too.
    for (size_t at; (at = piece.find("app-")) != std::string::npos;) piece.erase(at, 4);
    for (auto code : Known)
        if (piece == code) return piece;
    return Default;
}

}  // namespace cv
