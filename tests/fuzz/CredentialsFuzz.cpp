// Fuzz target of the credential file reader: the input is written as the credential file of
// the persistent-data folder and read by the store. Any file is read (an unreadable one as
// empty) without an exception, and a value stored afterwards reads back from a new store.
#include "FuzzCheck.h"
#include "platform/prefs/FileCredentialStore.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::TemporaryFolder folder("credentials");
    fuzz::WriteFile(folder.Path / FileCredentialStore::FileName, {data, size});
    FileCredentialStore store(folder.Path.string());
    (void)store.Get("DemoAccount");
    CV_FUZZ_CHECK(store.Set("Token", "t0k3n"), "a value can be stored over any file");
    CV_FUZZ_CHECK(FileCredentialStore(folder.Path.string()).Get("Token") == std::optional<std::string>("t0k3n"),
                  "a stored value reads back");
    return 0;
}
