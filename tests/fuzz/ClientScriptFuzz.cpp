// Fuzz target of the client's script reader: the input is one line of a script given to
// `corvana --script`. A line is a command, or no command with its "error NAME REASON" answer,
// or nothing at all (blank or a comment); it never throws, and what it reads is in range.
#include <string>

#include "FuzzCheck.h"
#include "client/ClientScript.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line = fuzz::Text({data, size});
    std::string error;
    const auto command = ClientScript::Parse(line, error);
    if (!command) {
        CV_FUZZ_CHECK(error.empty() || error.rfind("error ", 0) == 0, "a refused line is answered with an error");
        return 0;
    }
    CV_FUZZ_CHECK(error.empty(), "a read command has no error");
    CV_FUZZ_CHECK(!command->Name.empty(), "a command keeps its name for its answer");
    CV_FUZZ_CHECK(command->Frames >= 0 && command->Frames <= ClientScript::MaxFrames, "frames are in range");
    CV_FUZZ_CHECK(command->Milliseconds >= 0 && command->Milliseconds <= ClientScript::MaxWaitMilliseconds,
                  "a wait is bounded");
    return 0;
}
