#pragma once
#include <cstdint>
#include <memory>

namespace cv {

class Element;

// The deck request sent without the master's resolution (room message code 41, reliable, to
// the other players).
class RequestCreateDeckNotification {
public:
    static constexpr uint8_t Code = 41;

    // For a deck: sends {60: its child ids, 50: its bottom face, 10: its id, 30, 40: position
    // and rotation as three floats}. Nothing for null, another kind, without a model or
    // without a connection.
    static void Notify(const std::shared_ptr<Element>& element);
};

}  // namespace cv
