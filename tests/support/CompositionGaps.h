#pragma once
// What the running client may still lack: the binding tables' rows that no layer binds, the
// optional look-ups that may find nothing and the stand-ins that may take a real
// collaborator's place, each with its reason. The composition test (tests/game) fails on
// anything else it records, and the README's "What it does not do" names every entry.
// Wiring one of these removes its line.
#include <string_view>
#include <vector>

namespace cv::test {

struct CompositionGap {
    // "unbound row NAME", an injector miss ("Type" or "Type named NAME"), or a stand-in's name.
    std::string_view What;
    std::string_view Reason;
    // The name the README's "What it does not do" gives it.
    std::string_view Readme;
};

inline const std::vector<CompositionGap>& CompositionGaps() {
    static const std::vector<CompositionGap> gaps = {
    };
    return gaps;
}

}  // namespace cv::test
