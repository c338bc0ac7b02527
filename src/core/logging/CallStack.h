#pragma once
// The current call stack, as far as the platform can name its frames. Frames whose names
// are not known (functions without exported symbols) have empty names.
#include <string>
#include <vector>

namespace cv {

struct StackFrame {
    std::string Type;    // "Model" of "cv::Model::Update()"
    std::string Method;  // "Update"
    bool Known() const { return !Method.empty(); }
};

class CallStack {
public:
    // The frames from the caller of Capture (index 0) outwards.
    static std::vector<StackFrame> Capture();
    // Splits a demangled function name into its type and method names.
    static StackFrame Parse(const std::string& demangled);
};

}  // namespace cv
