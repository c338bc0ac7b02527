/*
 * Turns a type's runtime name into a readable one, as `Box<Item>` for `cv::Box<cv::Item>`; if
 * demangling fails, the raw name is used.
 */
#include "platform/compose/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace cv {

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (std::string_view prefix : {"cv::", "(anonymous namespace)::"})
        for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at)) name.erase(at, prefix.size());
    return name;
}

}  // namespace cv
