#pragma once
// One alias registration: the sound it names and the least time between two plays.
#include <string>

namespace cv {

struct SoundData {
    std::string Alias;
    float TTL = 0;
    float LastTime = 0;

    SoundData(std::string alias, float ttl) : Alias(std::move(alias)), TTL(ttl) {}
    // Lets the sound through at most once per TTL of the clock's seconds; the first time
    // once the clock has reached the TTL.
    bool Validate(float now) {
        if (now < LastTime + TTL) return false;
        LastTime = now;
        return true;
    }
};

}  // namespace cv
