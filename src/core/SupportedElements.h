#pragma once
// The kinds of element this client can show.
#include <memory>

namespace cv {

class Element;
struct ManifestInfo;

class SupportedElements {
public:
    // False for a missing element or one without a description.
    static bool IsElementSupported(const Element* element);
    // False for no description.
    static bool IsElementSupported(const ManifestInfo* manifest);
    static bool IsElementSupported(const std::shared_ptr<Element>& element) { return IsElementSupported(element.get()); }
};

}  // namespace cv
