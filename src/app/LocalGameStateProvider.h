#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/GameStateProvider.h"

namespace cv {

class Model;

// The game-state provider of a hot-seat or solo table: the table's state lives in one JSON
// file in the application's data folder, named from the content id and the client version
// ("cv-mobile-save-1234-2.1.0.0.3.txt", or "cv-mobile-save-1234.txt" without a version).
// This side reads the save back when the table is built; it never caches the file.
class LocalGameStateProvider : public GameStateProvider {
public:
    static constexpr const char* SavePrefix = "cv-mobile-save-";

    // `dataFolder` is the application's persistent data folder (no trailing "/").
    LocalGameStateProvider(int64_t contentId, const Model* model, std::string dataFolder);

    // Reads and parses the save file now. Null when the file is missing, unreadable, empty,
    // or holds no record; a file that is not a valid save is logged as an error and gives
    // null as well.
    std::shared_ptr<LocalSaveState> GetState() override;
    void Dispose() override {}

    // Makes the version text part of the file name: "-" followed by `version`.
    void SetVersion(const std::string& version);

    // The full path of the save file.
    std::string SavePath() const;

    int64_t ContentId() const { return _contentId; }
    const std::string& DataFolder() const { return _dataFolder; }

private:
    int64_t _contentId;
    std::optional<std::string> _version;
    bool _active = false;
    const Model* _model;  // the table whose state it keeps; only read
    std::string _dataFolder;
};

}  // namespace cv
