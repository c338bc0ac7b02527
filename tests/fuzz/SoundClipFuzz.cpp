// Fuzz target of the sound decoder: the input is a sound entry of a content bundle, decoded
// by the sound output on SDL's dummy driver as on a machine without sound. A clip decoded has
// samples and a finite, positive length; a sound refused says why.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "engine/audio/SdlMixerAudioBackend.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::shared_ptr<SdlMixerAudioBackend> output = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto opened = SdlMixerAudioBackend::Open(&error);
        if (!opened) std::fprintf(stderr, "no sound output: %s\n", error.c_str());
        CV_FUZZ_CHECK(opened != nullptr, "the dummy sound output opens");
        return opened;
    }();
    std::string error;
    const auto clip = output->Decode("Fuzz", {data, size}, &error);
    if (!clip) {
        CV_FUZZ_CHECK(!error.empty(), "a refused sound says why");
        return 0;
    }
    CV_FUZZ_CHECK(clip->Samples != nullptr, "a decoded clip holds its samples");
    CV_FUZZ_CHECK(std::isfinite(clip->Length) && clip->Length > 0, "a decoded clip has a finite, positive length");
    return 0;
}
