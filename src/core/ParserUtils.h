#pragma once
// Strict reading of enumeration names: a text must be exactly a member's name, in the
// letter case declared; numbers are not accepted.
#include <optional>
#include <string_view>

#include "base/EnumNames.h"
#include "base/Errors.h"
#include "base/Format.h"
#include "base/TypeNames.h"

namespace cv {

class ParserUtils {
public:
    // The member named exactly by `text`; otherwise ArgumentException "Undefined {0}: \"{1}\""
    // naming the enumeration and the text.
    template <class E>
    static E ParseEnum(std::string_view text) {
        if constexpr (HasEnumNames<E>) {
            for (const auto& entry : EnumNames<E>::Entries)
                if (entry.Name == text) return entry.Value;
        }
        throw ArgumentException(Format("Undefined {0}: \"{1}\"", ShortTypeName<E>(), text));
    }

    // ParseEnum's member and true; on any failure (also a missing text) the 0 value and false.
    template <class E>
    static bool TryParseEnum(const std::optional<std::string_view>& text, E& result) {
        result = static_cast<E>(0);
        if (!text) return false;
        try {
            result = ParseEnum<E>(*text);
            return true;
        } catch (const ArgumentException&) {
            return false;
        }
    }
};

}  // namespace cv
