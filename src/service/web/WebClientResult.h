#pragma once
// The definition of IWebClient::Result<T>. Include it in the .cpp files that read replies;
// it brings in the whole JSON library.
#include <string_view>
#include <type_traits>

#include "model/Config.h"
#include "service/web/IWebClient.h"
#include "service/json/JsonRecord.h"

namespace cv {

// Parses a reply body; false for an empty, blank or "null" body. Malformed text throws
// JsonParseError.
bool ParseReplyJson(std::string_view text, JsonValue& value);

template <class T>
std::shared_ptr<T> IWebClient::Result() {
    auto bytes = ResponseBytes();
    if (!bytes) return nullptr;
    if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
        return std::make_shared<std::vector<uint8_t>>(*bytes);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::make_shared<std::string>(bytes->begin(), bytes->end());
    } else {
        std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        if (ReadsResultThroughConfig()) return Config::Instance().JsonConverter()->To<T>(text);
        JsonValue tree;
        if (!ParseReplyJson(text, tree)) return nullptr;
        auto result = std::make_shared<T>();
        try {
            json::Read(tree, *result);
        } catch (const JsonParseError& error) {
            throw JsonParseError(std::string("Unexpected JSON reply: ") + error.what());
        } catch (const nlohmann::json::exception& error) {
            throw JsonParseError(std::string("Unexpected JSON reply: ") + error.what());
        }
        return result;
    }
}

}  // namespace cv
