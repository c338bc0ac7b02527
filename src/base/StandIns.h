#pragma once
// The stand-ins the running code has made in place of a real collaborator (a `Null...`
// object, a step that only logs that no layer supplies it), each by its name, once. A stand-in
// records itself when it is made; the composition test reads the record of the whole client
// and fails on any it does not expect. Any thread; the record is kept under a lock.
#include <string>
#include <string_view>
#include <vector>

namespace cv {

class StandIns {
public:
    // Notes that `what` stood in for a real collaborator; a name already noted is kept once.
    static void Record(std::string_view what);
    // The names noted so far, in the order first noted.
    static std::vector<std::string> Recorded();
    // Tests that compose twice in one process.
    static void ResetForTests();
};

}  // namespace cv
