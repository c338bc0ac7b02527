#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/loading/GameStateProvider.h"

namespace cv {

class IPreferenceStore;
class Model;

// The game-state provider of a hot-seat or solo table: the table's state lives in one JSON
// file in the application's data folder, named from the content id and the client version
// ("cv-mobile-save-1234-2.1.0.0.3.txt", or "cv-mobile-save-1234.txt" without a version).
// The table build reads the save back (never cached); the shell turns saving on with
// InitSession and asks for a save with Ping.
//
// A save is written to a temporary file beside the save and then renamed over it, so a crash
// or a failed write never leaves half a save: the previous one stays whole. A save text that
// does not read back as a record is not written at all. Failures are logged, never thrown
// into the game. A save file that cannot be read whole (not JSON, not a save, or an entry
// without the element it places) is never loaded in part nor overwritten: it is renamed
// aside ("...txt.unreadable-1", "-2", ...), and the shell tells the player.
class LocalGameStateProvider : public GameStateProvider {
public:
    static constexpr const char* SavePrefix = "cv-mobile-save-";

    // `dataFolder` is the application's persistent data folder (no trailing "/"); the saved-game
    // flag goes to `preferences` when given.
    LocalGameStateProvider(int64_t contentId, const Model* model, std::string dataFolder,
                           std::shared_ptr<IPreferenceStore> preferences = nullptr);

    // Reads and parses the save file now. Null when the file is missing, empty or holds no
    // record; a file that is not a whole save is logged as an error, set aside, and gives
    // null as well.
    std::shared_ptr<LocalSaveState> GetState() override;
    // The name a save that could not be read was kept under, once (empty when none was).
    std::string TakeSetAside();
    void Dispose() override {}

    // Makes the version text part of the file name: "-" followed by `version`. A version with
    // a separator, ".." or a NUL is refused (logged) and the name stays as it was.
    void SetVersion(const std::string& version);
    bool HasVersion() const { return _version.has_value(); }

    // Saving on (with the model's current content id), off, and a save now when on.
    void InitSession();
    void StopSaving() { _active = false; }
    void Ping();
    // A save now when on and the table has changed since the last save.
    void PingIfChanged();
    bool IsActive() const { return _active; }

    // The record a save writes now.
    LocalSaveState BuildState() const;

    // The full path of the save file.
    std::string SavePath() const;

    int64_t ContentId() const { return _contentId; }
    const std::string& DataFolder() const { return _dataFolder; }

protected:
    // Puts the written temporary file in place of the save; a failure throws.
    virtual void ReplaceSave(const std::string& temporary, const std::string& path);

private:
    void Save(bool onlyIfChanged);
    void SetAside(const std::string& path);

    int64_t _contentId;
    std::optional<std::string> _version;
    bool _active = false;
    const Model* _model;  // the table whose state it keeps; only read
    std::string _dataFolder;
    std::shared_ptr<IPreferenceStore> _preferences;
    std::string _lastSaved;  // the text of the last save written
    std::string _setAside;
    bool _keepOff = false;  // an unreadable save that could not be set aside is never written over
};

}  // namespace cv
