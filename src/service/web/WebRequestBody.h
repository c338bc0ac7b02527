#pragma once
#include <functional>
#include <memory>
#include <string>

#include "service/json/IJsonConverter.h"
#include "service/json/Json.h"

namespace cv::json {
template <class T>
void Write(JsonWriter& out, const T& value);
}  // namespace cv::json

namespace cv {

// The record a POST request sends, kept until the request is executed and then written as
// JSON by the installed converter. Default-constructed it holds no record: the request then
// sends an empty body. Make one with WebRequestBody::Of(record) in a .cpp file that includes
// "service/json/JsonRecord.h".
class WebRequestBody {
public:
    WebRequestBody() = default;
    WebRequestBody(std::nullptr_t) {}

    template <class T>
    static WebRequestBody Of(T record) {
        WebRequestBody body;
        auto value = std::make_shared<const T>(std::move(record));
        body._write = [value](JsonWriter& out) { json::Write(out, *value); };
        return body;
    }

    bool HasValue() const { return static_cast<bool>(_write); }
    explicit operator bool() const { return HasValue(); }

    // The record's JSON text as the converter writes it.
    std::string ToJsonText(const IJsonConverter& converter) const;

private:
    std::function<void(JsonWriter&)> _write;
};

}  // namespace cv
