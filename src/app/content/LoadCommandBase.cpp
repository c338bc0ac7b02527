/*
 * Runs one download as an asynchronous command. Execute retains the command and starts a loader
 * for _url; the completion handler calls the derived OnComplete, then disposes the loader and
 * releases the command. Derived classes set _url before they call this Execute.
 */
#include "app/content/LoadCommandBase.h"

#include "base/Log.h"
#include "core/resources/UrlLoader.h"
#include "engine/content/ContentDownload.h"

namespace cv {

void LoadCommandBase::Execute() {
    Log::Debug("Execute {0}, url: {1}.", Name(), _url);
    Retain();
    _loader = UrlLoader::Create(_url);
    auto self = std::static_pointer_cast<LoadCommandBase>(shared_from_this());
    _loader->OnComplete().Add([self](std::shared_ptr<ContentDownload> download) {
        try {
            // An exception thrown by the derived step is caught and logged, so the disposal and
            // the Release below still run.
            self->OnComplete(download);
        } catch (const std::exception& error) {
            Log::Error("Start-up step " + self->Name() + " failed on " + self->_url, error);
        }
        // The loader holds this handler, and the handler this command: both go here.
        auto loader = std::move(self->_loader);
        loader->Dispose();
        self->Release();
    });
    // Started only after the handler is added, so a completion within Start is not missed.
    _loader->Start();
}

}  // namespace cv
