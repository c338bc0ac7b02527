#pragma once
// A start-up step that downloads one URL: it holds the sequence while the URL loader works
// and releases it when the loader completes, also after a download that failed for good (the
// step then logs what it misses and start-up goes on).
#include <memory>
#include <string>

#include "platform/compose/Command.h"

namespace cv {

class ContentDownload;
class UrlLoader;

class LoadCommandBase : public Command {
public:
    void Execute();

protected:
    virtual void OnComplete(const std::shared_ptr<ContentDownload>& download) = 0;
    // The command's class name for the log line.
    virtual std::string Name() const = 0;

    std::shared_ptr<UrlLoader> _loader;
    std::string _url;
};

}  // namespace cv
