// Fuzz target of roomd's reading of the web service's current-user answer, which decides a
// member's user id: any bytes give no id or a positive 32-bit one, without a crash. The same
// bytes, as a token, are taken only when they can travel as a cookie value.
#include <string>

#include "../../tools/roomd/MemberAuthenticator.h"
#include "FuzzCheck.h"

using cv::roomd::MemberAuthenticator;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (auto id = MemberAuthenticator::UserIdOf(bytes)) CV_FUZZ_CHECK(*id > 0, "a user id is positive");
    if (MemberAuthenticator::UsableToken(bytes)) {
        CV_FUZZ_CHECK(bytes.find_first_of(";,\r\n \"") == std::string::npos, "a usable token has no separator");
        CV_FUZZ_CHECK(!bytes.empty(), "a usable token is not empty");
    }
    return 0;
}
