#pragma once
// One linked GLSL 330 core program of the client's own sources, with its uniforms looked up
// by name once. Made and used with the GL context current.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace cv {

class GlProgram {
public:
    // Compiles and links; null, with `error` holding the driver's log, when that fails.
    static std::unique_ptr<GlProgram> Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                                            std::string* error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    uint32_t Id() const { return _id; }
    // The location of a uniform (-1 when the program has none of that name: setting it does nothing).
    int32_t Uniform(const char* name);

private:
    explicit GlProgram(uint32_t id) : _id(id) {}
    uint32_t _id;
    std::map<std::string, int32_t, std::less<>> _uniforms;
};

}  // namespace cv
