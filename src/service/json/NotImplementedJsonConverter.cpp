/*
 * Refuses both directions of JSON conversion by throwing, so a missing converter shows at the
 * first conversion instead of passing as empty text or a failed parse.
 */
#include "service/json/NotImplementedJsonConverter.h"

#include "base/Errors.h"

namespace cv {

const std::shared_ptr<NotImplementedJsonConverter>& NotImplementedJsonConverter::Instance() {
    // Built on the first call and shared afterwards.
    static const auto instance = std::make_shared<NotImplementedJsonConverter>();
    return instance;
}

std::string NotImplementedJsonConverter::Write(WriteFunction, const void*) const {
    throw NotImplementedException("No JSON converter is installed in Config.");
}

bool NotImplementedJsonConverter::Parse(std::string_view, JsonValue&) const {
    throw NotImplementedException("No JSON converter is installed in Config.");
}

}  // namespace cv
