#include "app/LocalGameStateProvider.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "base/Errors.h"
#include "base/Log.h"
#include "service/IJsonConverter.h"
#include "service/JsonRecord.h"

namespace cv {

LocalGameStateProvider::LocalGameStateProvider(int64_t contentId, const Model* model, std::string dataFolder)
    : _contentId(contentId), _model(model), _dataFolder(std::move(dataFolder)) {}

void LocalGameStateProvider::SetVersion(const std::string& version) {
    Log::Error("SET VERSION: " + version);
    _version = "-" + version;
}

std::string LocalGameStateProvider::SavePath() const {
    Log::Error("GET SAVE PATH, VERSION: " + _version.value_or(""));
    return _dataFolder + "/" + SavePrefix + std::to_string(_contentId) + _version.value_or("") + ".txt";
}

namespace {
// The whole file as text; empty when it cannot be read.
std::string ReadAllText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return {};
    return text.str();
}
}  // namespace

std::shared_ptr<LocalSaveState> LocalGameStateProvider::GetState() {
    const std::string path = SavePath();
    const std::string text = ReadAllText(path);
    Log::Debug(">>>>>>>>>>>>>>>> Try to load saved state: " + path);
    Log::Debug(">>>>>>>>>>>>>>>> Loaded state: " + text);
    if (text.empty()) return nullptr;

    std::shared_ptr<LocalSaveState> state;
    try {
        state = Converter()->To<LocalSaveState>(text);
    } catch (const std::exception& e) {
        // A damaged save must not stop the table from loading: the freshly built game is kept.
        Log::Error("Failed to read the saved state: " + path, e);
        return nullptr;
    }
    if (!state) return nullptr;
    if (state->Elements)
        Log::Debug(">>>>>>>>>>>>>>>> Deserialized state, elements count: " + std::to_string(state->Elements->size()));
    return state;
}

}  // namespace cv
