#include "app/LocalGameStateProvider.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/Errors.h"
#include "base/Log.h"
#include "model/Config.h"
#include "model/containers/Deck.h"
#include "model/elements/Element.h"
#include "model/Model.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "service/json/IJsonConverter.h"
#include "service/web/IPreferenceStore.h"
#include "service/json/JsonRecord.h"
#include "service/records/ManifestInfo.h"

namespace cv {

LocalGameStateProvider::LocalGameStateProvider(int64_t contentId, const Model* model, std::string dataFolder,
                                               std::shared_ptr<IPreferenceStore> preferences)
    : _contentId(contentId), _model(model), _dataFolder(std::move(dataFolder)), _preferences(std::move(preferences)) {}

namespace {
// The version comes from the service's setup record. As part of a file name it names no
// folder and does not end the name early: no separator, no "..", no NUL (the rules by which
// ContentFolders confines a relative path).
bool IsFileNamePart(const std::string& text) {
    return text.find_first_of(std::string("/\\\0", 3)) == std::string::npos && text.find("..") == std::string::npos;
}
}  // namespace

void LocalGameStateProvider::SetVersion(const std::string& version) {
    Log::Debug("SET VERSION: " + version);
    if (!IsFileNamePart(version)) {
        Log::Error("The save version is refused: it would leave the data folder or cut the save's name short");
        return;
    }
    _version = "-" + version;
}

std::string LocalGameStateProvider::SavePath() const {
    Log::Debug("GET SAVE PATH, VERSION: " + _version.value_or(""));
    // SetVersion keeps out what could leave the folder, so the name stays one file's name.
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

void LocalGameStateProvider::InitSession() {
    if (!_model || !_model->ContentId()) return;
    Log::Debug(">>> LocalGameStateProvuder: Init session.");
    _contentId = *_model->ContentId();
    _active = true;
}

void LocalGameStateProvider::Ping() {
    if (_active) Save();
}

LocalSaveState LocalGameStateProvider::BuildState() const {
    LocalSaveState state;
    if (!_model) return state;
    const auto& turns = _model->TurnControl();
    if (Config::Instance().PlayMode() == PlayMode::HotSeat && turns && turns->Mode() == TurnbasedMode::TurnByTurn &&
        turns->State())
        state.TurnbasedCurrentPlayer = turns->State()->CurrentPlayerColor;
    const auto seats = _model->Seats();
    if (!seats.empty()) {
        state.CameraSerttings.emplace();
        for (const auto& seat : seats) {
            const auto& presets = seat->CameraPresets();
            bool any = false;
            for (const auto& preset : presets) any = any || preset != nullptr;
            if (any) (*state.CameraSerttings)[seat->Color()] = presets;
        }
    }
    state.Elements.emplace();
    _model->ForEachElement([&](const std::shared_ptr<Element>& element) {
        if (auto deck = std::dynamic_pointer_cast<Deck>(element))
            if (!deck->DeckState() || deck->DeckState()->Elements().empty()) return;
        const int64_t manifestId = element->Manifest() ? element->Manifest()->ElementId : 0;
        state.Elements->push_back(ElementSetupState{
            element->Id(), static_cast<int32_t>(static_cast<uint32_t>(manifestId)), element->StateToString()});
    });
    return state;
}

void LocalGameStateProvider::ReplaceSave(const std::string& temporary, const std::string& path) {
    std::filesystem::rename(temporary, path);  // atomic on one file system
}

void LocalGameStateProvider::Save() {
    const std::string path = SavePath();
    const std::string temporary = path + ".tmp";
    try {
        if (_preferences) _preferences->SetString(path + "-saved", "1");
        Log::Debug(">>> SET SAVED GAME: " + path + "-saved");
        const std::string text = Converter()->From(BuildState());
        // A text the reader would refuse must not replace a save it accepts.
        if (!Converter()->To<LocalSaveState>(text)) throw std::runtime_error("the save text reads back as no record");
        Log::Debug(">>>>>>>>>>>>>>>> Save to: " + path);
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            if (!file) throw std::runtime_error("cannot create " + temporary);
            file << text;
            file.flush();
            if (!file) throw std::runtime_error("cannot write " + temporary);
        }
        ReplaceSave(temporary, path);
    } catch (const std::exception& e) {
        // The previous save stays whole; a later save tries again.
        Log::Error("Failed to save the local game: " + path, e);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
}

}  // namespace cv
