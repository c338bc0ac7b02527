/*
 * Compiles two stages, links them and wraps the result, deleting what it made when a step fails.
 * The driver's log is passed up under the program's name. Uniform then remembers each location it
 * has asked for.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace cv {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. Without a log it is 0, and the single zero byte
    // reads as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (program) glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    else glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, std::string_view source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // A string_view need not end in a zero, so GL is told the length.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (error) *error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                                            std::string* error) {
    std::string why;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, &why);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, &why) : 0;
    // Compile has already deleted a stage that failed, so only a finished vertex stage is left to
    // free.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (error) *error = std::string(name) + ": " + why;
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only flagged here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = std::string(name) + ": " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(_id); }

int32_t GlProgram::Uniform(const char* name) {
    auto it = _uniforms.find(std::string_view(name));
    // A missing name is kept too, as -1, so the driver is asked once per name.
    if (it == _uniforms.end()) it = _uniforms.emplace(name, glGetUniformLocation(_id, name)).first;
    return it->second;
}

}  // namespace cv
