// Fuzz target of the address reader that decides where the session cookie and the service
// headers may go: the input is an address as the service's configuration reply or a
// redirect's Location header gives it. An address read is an http or https one with a host
// in lower case and a port, of the same origin as itself; the service checks answer for any
// text without failing.
#include <string>

#include "FuzzCheck.h"
#include "model/Config.h"
#include "platform/http/ServiceUrl.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool configured = [] {
        Config::Instance().SetApiUrl("https://api.corvana.test/api/");
        return true;
    }();
    (void)configured;
    const std::string url(fuzz::Text({data, size}));
    const auto parts = ServiceUrl::Parse(url);
    (void)ServiceUrl::IsServiceRequest(url);
    if (!parts) {
        CV_FUZZ_CHECK(!ServiceUrl::IsServiceOrigin(url), "an address that cannot be read is no service origin");
        CV_FUZZ_CHECK(ServiceUrl::AbsolutePath(url).empty(), "an address that cannot be read has no path");
        return 0;
    }
    CV_FUZZ_CHECK(parts->Scheme == "http" || parts->Scheme == "https", "an address read is an http or https one");
    CV_FUZZ_CHECK(!parts->Host.empty(), "an address read names a host");
    for (char c : parts->Host) CV_FUZZ_CHECK(c < 'A' || c > 'Z', "the host of an address read is in lower case");
    CV_FUZZ_CHECK(parts->Port >= 0 && parts->Port <= 65535, "an address read has a port number");
    CV_FUZZ_CHECK(ServiceUrl::SameOrigin(url, url), "an address read is of its own origin");
    return 0;
}
