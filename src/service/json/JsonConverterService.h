#pragma once
#include "service/json/IJsonConverter.h"

namespace cv {

// The JSON service installed in Config: compact output in declaration order, keys read
// without regard to letter case.
class JsonConverterService final : public IJsonConverter {
public:
    std::string Write(WriteFunction write, const void* value) const override;
    bool Parse(std::string_view text, JsonValue& value) const override;
    bool ReadsByRecordRules() const override { return true; }
};

}  // namespace cv
