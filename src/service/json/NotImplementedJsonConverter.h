#pragma once
#include "service/json/IJsonConverter.h"

namespace cv {

// The converter of a core that has none installed: every call fails.
class NotImplementedJsonConverter final : public IJsonConverter {
public:
    static const std::shared_ptr<NotImplementedJsonConverter>& Instance();
    std::string Write(WriteFunction write, const void* value) const override;
    bool Parse(std::string_view text, JsonValue& value) const override;
};

}  // namespace cv
