#include "platform/net/WebRegionProber.h"

#include <stdexcept>

#include "platform/http/WebDownload.h"

namespace cv {

namespace {
class WebRegionProbe : public IWebProbe {
public:
    explicit WebRegionProbe(std::shared_ptr<WebDownload> download) : _download(std::move(download)) {}
    ~WebRegionProbe() override { _download->Dispose(); }
    bool IsDone() const override { return _download->IsDone(); }
    bool Succeeded() const override { return _download->IsDone() && _download->Error().empty(); }

private:
    std::shared_ptr<WebDownload> _download;
};
}  // namespace

std::unique_ptr<IWebProbe> WebRegionProber::Get(const std::string& url) {
    auto download = WebDownload::Start(url);
    // An address the download refuses at once is a request that could not be started.
    if (download->IsDone() && download->StatusCode() == 0 && !download->Error().empty())
        throw std::runtime_error(download->Error());
    return std::make_unique<WebRegionProbe>(std::move(download));
}

}  // namespace cv
