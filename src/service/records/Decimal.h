#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace cv {

// An exact decimal number of up to 29 significant digits, kept as its normalised text
// ("-12.5", "0", "52.520008").
class Decimal {
public:
    Decimal() = default;
    // Null when the text is not a decimal number (digits, one optional point, optional sign,
    // an optional exponent) or has more than 29 significant digits.
    static std::optional<Decimal> Parse(std::string_view text);
    static Decimal FromDouble(double value);

    const std::string& ToString() const { return _text; }
    double ToDouble() const;
    bool IsZero() const { return _text == "0"; }
    friend bool operator==(const Decimal& a, const Decimal& b) { return a._text == b._text; }

private:
    std::string _text = "0";
};

}  // namespace cv
