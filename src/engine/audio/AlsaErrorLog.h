#pragma once
// The sound library's own error output goes to the client's log at debug level. ALSA prints
// each failure to the standard error, so a machine without a sound card showed eight library
// lines before the one warning that sound plays on SDL's dummy driver. SDL loads ALSA at run
// time; the library is the same one this process links, so the handler set here is the one
// it reports through.
namespace cv {

class AlsaErrorLog {
public:
    // Installs the handler; safe to call more than once.
    static void Install();
};

}  // namespace cv
