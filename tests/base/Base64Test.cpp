// Strict Base64: one reading for every text, nothing guessed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Base64.h"
#include "base/Errors.h"

namespace cv {
namespace {

TEST(Base64Test, ReadsPaddedTextOfTheStandardAlphabetOnly) {
    struct Case {
        const char* Text;
        bool Valid;
        std::string Bytes;
    };
    const Case cases[] = {
        {"", true, ""},
        {"TWFu", true, "Man"},
        {"TWE=", true, "Ma"},
        {"TQ==", true, "M"},
        {"+/+/", true, "\xfb\xff\xbf"},
        {"AAECAw==", true, std::string("\0\1\2\3", 4)},
        // Missing padding, padding inside or beyond two, white space, other alphabets.
        {"TWE", false, ""},
        {"TQ", false, ""},
        {"TQ=", false, ""},
        {"TQ===", false, ""},
        {"T===", false, ""},
        {"====", false, ""},
        {"TQ==TWFu", false, ""},
        {"TW=u", false, ""},
        {"TWFu\n", false, ""},
        {"TW Fu", false, ""},
        {"TW-_", false, ""},
        // Bits beyond the padded bytes must be zero: "TR==" would also read as "M".
        {"TR==", false, ""},
        {"TWF=", false, ""},
    };
    for (const auto& c : cases) {
        if (!c.Valid) {
            EXPECT_THROW(Base64::Decode(c.Text), ArgumentException) << c.Text;
            continue;
        }
        auto bytes = Base64::Decode(c.Text);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.Bytes) << c.Text;
    }
}

}  // namespace
}  // namespace cv
