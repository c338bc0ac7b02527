/*
 * Turns type names into readable ones with the C++ ABI demangler, falling back to the raw name
 * when that fails.
 */
#include "base/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace cv {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler's buffer comes from malloc, hence free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    // Template arguments may hold "::" too; cut only before the outermost name.
    size_t end = full.find('<');
    // "cv::Box<cv::Card>" gives "Box<cv::Card>".
    size_t cut = full.rfind("::", end == std::string::npos ? std::string::npos : end);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace cv
