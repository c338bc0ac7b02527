#pragma once
// The mobile shell's start of a table, as far as the table loaders need it: the play mode, the
// local player's id, the load and the save version of a local game. The rest of the shell
// (screens, catalogs, dialogs) is not here.
#include <cstdint>
#include <string>

namespace cv {

class IConfig;
class Model;

class MobileAppManager {
public:
    // `appConfig` may be null: then only the core's Config gets the play mode.
    MobileAppManager(Model* model, IConfig* appConfig);

    // The signed-in user, who is the local player of an online table.
    void SetSignedInUserId(int32_t userId) { _signedInUserId = userId; }

    // Online (multiplayer) or hot-seat play of a setup: sets the play mode, the current
    // player's id (the signed-in user, or 1 on one device) and loads the table in mode Game or
    // Demo; a local game's save carries `setupVersion` in its name.
    void LoadSetup(const std::string& setupVersion, int64_t contentId, int32_t playersNum, bool multiplayer,
                   bool forceNewGame);

private:
    Model* _model;
    IConfig* _appConfig;
    int32_t _signedInUserId = 0;
};

}  // namespace cv
