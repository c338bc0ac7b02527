// Fuzz target of the preferences file reader: the input is written as the settings file and
// read by the store. Any file is read (an unreadable one as empty) without an exception, and
// a value set afterwards reads back from a new store over the same file.
#include "FuzzCheck.h"
#include "platform/prefs/FilePreferenceStore.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::TemporaryFolder folder("preferences");
    const std::string file = (folder.Path / "preferences.json").string();
    fuzz::WriteFile(file, {data, size});
    FilePreferenceStore store(file);
    (void)store.GetString("AppLanguage");
    store.SetString("AppLanguage", "English");
    store.DeleteKey("Missing");
    const FilePreferenceStore again(file);
    CV_FUZZ_CHECK(again.GetString("AppLanguage") == "English", "a value set reads back");
    return 0;
}
