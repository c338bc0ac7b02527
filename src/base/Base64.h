#pragma once
// Base64 text of the standard alphabet with padding, read strictly: the text is whole groups
// of four characters, '=' only as the last one or two characters of the last group, no other
// character (white space included), and the bits a padded group leaves over are zero. Such
// text has exactly one decoding, so the decoder never guesses at downloaded data.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

class Base64 {
public:
    // The padded text of the bytes.
    static std::string Encode(std::span<const uint8_t> bytes);
    // The value of a digit of the standard alphabet, or -1 for any other character.
    static constexpr int DigitValue(char c) {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    }
    // The bytes of the text; ArgumentException for text that is not strict Base64.
    static std::vector<uint8_t> Decode(std::string_view text);
};

}  // namespace cv
