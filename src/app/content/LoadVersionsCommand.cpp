/*
 * Fills the versions table through one of two commands: one downloads the JSON from the current
 * CDN, the other reads a built-in text within its own call. Both pass the text to InitVersions,
 * which turns an exception into a log line and a false result, so start-up continues either way.
 * Both also give the current CDN as the base, even for the built-in text.
 */
#include "app/content/LoadVersionsCommand.h"

#include "app/BuiltInTexts.h"
#include "app/IConfig.h"
#include "base/Log.h"
#include "core/resources/VersionProcessor.h"
#include "engine/content/ContentDownload.h"
#include "platform/compose/Injector.h"

namespace cv {

LoadVersionsCommand::LoadVersionsCommand(Injector& injector)
    : _config(injector.Get<IConfig>()), _versions(injector.Get<VersionProcessor>()) {}

void LoadVersionsCommand::Execute() {
    // The parts are joined without a separator, so the slash before the file name has to come from
    // CurrentCDN: "cdn/" gives "cdn/versions_ios.json".
    _url = _config->CurrentCDN() + "versions" + PlatformSuffix + ".json";
    LoadCommandBase::Execute();
}

// Static, so that the local command can share it; item serves only to name the source in the log.
bool LoadVersionsCommand::InitVersions(VersionProcessor& versions, const std::string& text, const std::string& base,
                                       const std::string& item) {
    try {
        versions.Init(text, base);
        return true;
    } catch (const std::exception& error) {
        Log::Error("The versions file " + item + " was not read", error);
        return false;
    }
}

void LoadVersionsCommand::OnComplete(const std::shared_ptr<ContentDownload>& download) {
    // A failed download returns before Init, so the table stays as it was.
    if (download->Failed()) {
        Log::Error("The versions file {0} was not loaded: {1}", _url, download->Error());
        return;
    }
    auto text = download->Text();
    Log::Debug(text);
    InitVersions(*_versions, text, _config->CurrentCDN(), _url);
}

LoadLocalVersionsCommand::LoadLocalVersionsCommand(Injector& injector)
    : _config(injector.Get<IConfig>()), _versions(injector.Get<VersionProcessor>()), _resources(injector.TryGet<BuiltInTexts>()) {}

// Nothing is awaited here, so this command neither retains nor releases itself.
void LoadLocalVersionsCommand::Execute() {
    std::string name = std::string("versions") + PlatformSuffix;
    // The built-in texts are optional, as the constructor asks for them with TryGet; their absence
    // and a missing text both end as nullopt.
    auto text = _resources ? _resources->Load(name) : std::nullopt;
    if (!text) {
        Log::Error("The built-in versions resource \"{0}\" is missing", name);
        return;
    }
    Log::Debug(*text);
    LoadVersionsCommand::InitVersions(*_versions, *text, _config->CurrentCDN(), name);
}

}  // namespace cv
