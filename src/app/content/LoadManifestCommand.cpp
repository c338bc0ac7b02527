/*
 * Builds the versioned URL of the manifest bundle, lets the base command download it and hands the
 * JSON text found inside to the resources manifest. Each missing piece ends OnComplete early with
 * a log line, and the base then still releases the sequence.
 */
#include "app/content/LoadManifestCommand.h"

#include "app/IConfig.h"
#include "base/Log.h"
#include "core/resources/ResourcesManifest.h"
#include "core/resources/VersionProcessor.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/ContentDownload.h"
#include "engine/content/ContentFolders.h"
#include "platform/compose/Injector.h"

namespace cv::CDN {

LoadManifestCommand::LoadManifestCommand(Injector& injector)
    : _config(injector.Get<IConfig>()), _versions(injector.Get<VersionProcessor>()), _manifest(injector.Get<ResourcesManifest>()) {}

void LoadManifestCommand::Execute() {
    _url = ContentFolders::StreamingAssetsUrl() + "/bundles/manifest.unity3d";
    // The versions table is read at this point, so whatever fills it has to run before this step
    // for its entries to count.
    _url = _versions->Get(_url);
    LoadCommandBase::Execute();
}

void LoadManifestCommand::OnComplete(const std::shared_ptr<ContentDownload>& download) {
    auto bundle = download->AssetBundle();
    if (!bundle) {
        Log::Info("Bundle is null .url " + download->Url());
        return;
    }
    auto asset = bundle->LoadAsset("metadata.json");
    if (!asset) {
        Log::Info("Metadata is null .url " + download->Url());
        return;
    }
    // The cast gives null when the asset exists but is of another type.
    auto text = std::dynamic_pointer_cast<TextAsset>(asset);
    if (!text) {
        Log::Error("The manifest \"metadata.json\" of {0} is not a text", download->Url());
        bundle->Unload(false);
        return;
    }
    Log::Debug("Manifest source: " + text->Text());
    // The exception is caught here and not left to the base handler, so that the bundle is
    // unloaded after a failed Init too.
    try {
        _manifest->Init(text->Text());
    } catch (const std::exception& error) {
        Log::Error("The resources manifest \"metadata.json\" was not read", error);
    }
    bundle->Unload(false);
}

}  // namespace cv::CDN
