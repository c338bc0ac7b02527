/*
 * Capture collects at most 64 return addresses, looks up the symbol of each and demangles it, and
 * Parse reduces the result to a type and a method name.
 */
#include "core/logging/CallStack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace cv {

// "cv::Map<a::B>::Add(int)" gives Type "Map<a::B>" and Method "Add": the separator inside the
// brackets is not counted.
StackFrame CallStack::Parse(const std::string& demangled) {
    // Cut the argument list, then the name after the last "::" outside template brackets.
    std::string name = demangled.substr(0, demangled.find('('));
    int depth = 0;
    size_t last = std::string::npos, previous = std::string::npos;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') {
            previous = last;
            last = i;
            ++i;
        }
    }
    StackFrame frame;
    if (last == std::string::npos) {
        frame.Method = name;
        return frame;
    }
    frame.Method = name.substr(last + 2);
    // With a single separator the type starts at 0, so "Model::Update" gives "Model".
    size_t typeStart = previous == std::string::npos ? 0 : previous + 2;
    frame.Type = name.substr(typeStart, last - typeStart);
    return frame;
}

std::vector<StackFrame> CallStack::Capture() {
    void* addresses[64];
    int count = backtrace(addresses, 64);
    std::vector<StackFrame> frames;
    // Frame 0 is Capture itself.
    for (int i = 1; i < count; ++i) {
        Dl_info info{};
        StackFrame frame;
        if (dladdr(addresses[i], &info) && info.dli_sname) {
            int status = 0;
            // The demangled buffer comes from malloc, hence std::free. A name that does not
            // demangle, such as a C function's, is parsed as it stands.
            std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status),
                                                        std::free);
            frame = Parse(status == 0 && name ? std::string(name.get()) : std::string(info.dli_sname));
        }
        // Unnamed frames are kept too, so an index still equals the call depth that callers count
        // on.
        frames.push_back(std::move(frame));
    }
    return frames;
}

}  // namespace cv
