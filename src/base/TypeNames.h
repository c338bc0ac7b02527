#pragma once
// Readable names of C++ types, for messages that name a type ("Undefined ClientMode: ...")
// and for the full text of exceptions.
#include <string>
#include <typeinfo>

namespace cv {

// The demangled, namespace-qualified name ("cv::ClientMode").
std::string FullTypeName(const std::type_info& type);
// The name without its namespaces ("ClientMode").
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace cv
