#pragma once
// Writes JSON text straight into one string: no tree is built on the way. Compact, with the
// same bytes the JSON library's own dump would give (its number texts, its escapes); a text
// that is not valid UTF-8 raises JsonWriteError. Light: includes no JSON library.
#include <cstdint>
#include <string>
#include <string_view>

namespace cv {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : _out(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next member of the open object.
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    // Not finite: null.
    void Double(double value);
    // The shortest text that reads back to the same float, laid out as the library dumps a
    // double (0.001f is 0.001, 3.0f is 3.0); not finite: null.
    void Float(float value);
    void String(std::string_view text);
    // A complete value already written as compact JSON text.
    void Raw(std::string_view json);

    std::string& Output() { return _out; }

private:
    void Separate() {
        if (_needComma) _out += ',';
        _needComma = true;
    }
    void Quote(std::string_view text);

    std::string& _out;
    bool _needComma = false;
};

}  // namespace cv
