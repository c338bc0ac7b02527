#pragma once
// The one case-folding rule of the system: ASCII letters only, independent of any locale, so
// a key, a member name or a header compares the same on every machine and leaves the bytes
// of other scripts untouched.
#include <cstddef>
#include <string>
#include <string_view>

namespace cv {

constexpr char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLowerAscii(c);
    return out;
}

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    return true;
}

// Hash and equality for look-ups by a key without regard to case; both transparent, so a
// look-up by a string_view folds nothing and allocates nothing.
struct IgnoreCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const {
        size_t hash = 14695981039346656037ull;  // FNV-1a
        for (char c : text) hash = (hash ^ static_cast<unsigned char>(ToLowerAscii(c))) * 1099511628211ull;
        return hash;
    }
};

struct IgnoreCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

}  // namespace cv
