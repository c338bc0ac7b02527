// Fuzz target of the credential file reader: the input is written as the credential file of
// the persistent-data folder and read by the store. Any file is read (an unreadable one as
// empty) without an exception, and a value stored afterwards reads back from a new store.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "FuzzCheck.h"
#include "platform/prefs/FileCredentialStore.h"

using namespace cv;

namespace {

// A folder of the process's own, removed when it ends.
struct CredentialFolder {
    std::string Path;
    CredentialFolder() {
        char pattern[] = "/tmp/cv-fuzz-credentials-XXXXXX";
        CV_FUZZ_CHECK(mkdtemp(pattern) != nullptr, "a temporary folder can be made");
        Path = pattern;
    }
    ~CredentialFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CredentialFolder folder;
    const std::string file = folder.Path + "/" + FileCredentialStore::FileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    FileCredentialStore store(folder.Path);
    (void)store.Get("DemoAccount");
    CV_FUZZ_CHECK(store.Set("Token", "t0k3n"), "a value can be stored over any file");
    CV_FUZZ_CHECK(FileCredentialStore(folder.Path).Get("Token") == std::optional<std::string>("t0k3n"),
                  "a stored value reads back");
    return 0;
}
