// Fuzz target of the client-configuration reply the shell receives before the start-up reads
// its versions: any text is taken or refused (logged) without an exception, and a refused
// reply changes none of the addresses.
#include "FuzzCheck.h"
#include "mobile/Main.h"
#include "model/Config.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Main shell(nullptr, nullptr, std::nullopt);
    auto& config = Config::Instance();
    const std::string address = config.PhotonAddress();
    const bool taken = shell.ApplyClientConfig(std::string(fuzz::Text({data, size})));
    CV_FUZZ_CHECK(taken || config.PhotonAddress() == address, "a refused reply changes no address");
    return 0;
}
