#pragma once
// The name of an element in the popups' log lines: its description's element name, empty
// for none.
#include <string>

#include "model/elements/Element.h"
#include "service/records/ManifestInfo.h"

namespace cv {

class ElementNames {
public:
    static std::string Of(const Element* element) {
        return element && element->Manifest() ? element->Manifest()->ElementName : std::string();
    }
};

}  // namespace cv
