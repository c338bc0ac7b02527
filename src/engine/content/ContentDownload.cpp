/*
 * Fetches the content of a URL from one of two sources and offers it as bytes, text, a bundle, an
 * image or an audio clip. File URLs and cache hits fill _local at once, so such a download is done
 * when it is returned; other URLs run in _web and are polled through IsDone. The accessors go
 * through Error and Bytes, which hide the source from them. A bundle fetched with a version is
 * stored in the cache once it has opened.
 */
#include "engine/content/ContentDownload.h"

#include <fstream>
#include <iterator>

#include "base/Log.h"
#include "engine/content/BundleCache.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/ContentFolders.h"
#include "engine/content/Texture2D.h"
#include "platform/http/WebDownload.h"

namespace cv {
namespace {

bool IsFileUrl(const std::string& url) {
    return url.size() >= 7 && (url.compare(0, 7, "file://") == 0 || url.compare(0, 7, "FILE://") == 0);
}

}  // namespace

std::shared_ptr<ContentDownload> ContentDownload::Start(const std::string& url) {
    std::shared_ptr<ContentDownload> download(new ContentDownload());
    download->_url = url;
    if (IsFileUrl(url)) {
        auto path = ContentFolders::LocalFileOf(url);
        if (!path) {
            download->_localError = "A file URL outside the application's folders is refused: " + url;
            // The empty vector marks the download as done; the error text is what makes it failed.
            download->_local = std::vector<uint8_t>{};
            return download;
        }
        std::ifstream in(*path, std::ios::binary);
        if (!in) {
            download->_localError = "Cannot read " + *path;
            download->_local = std::vector<uint8_t>{};
            return download;
        }
        download->_local = std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return download;
    }
    download->_web = WebDownload::Start(url);
    return download;
}

std::shared_ptr<ContentDownload> ContentDownload::StartCached(const std::string& url, uint32_t version) {
    if (auto cached = BundleCache::Lookup(url, version)) {
        std::shared_ptr<ContentDownload> download(new ContentDownload());
        download->_url = url;
        download->_local = std::move(*cached);
        return download;
    }
    auto download = Start(url);
    // Content of a file URL is on the disk already, so no version is remembered and AssetBundle
    // stores nothing.
    if (!IsFileUrl(url)) download->_cacheVersion = version;
    return download;
}

ContentDownload::~ContentDownload() = default;

bool ContentDownload::IsDone() const { return _local.has_value() || !_web || _web->IsDone(); }

float ContentDownload::Progress() const {
    if (IsDone()) return 1.0f;
    // _web is set here, since IsDone counts a download without one as done.
    return _web->Progress();
}

const std::string& ContentDownload::Error() const {
    // Looked at first, so the reason given to Abandon wins over whatever the web download reports.
    if (!_abandoned.empty()) return _abandoned;
    if (_web) return _web->Error();
    return _localError;
}

const std::vector<uint8_t>& ContentDownload::Bytes() const {
    static const std::vector<uint8_t> none;
    if (!Error().empty()) return none;
    if (_local) return *_local;
    return _web ? _web->Bytes() : none;
}

std::string ContentDownload::Text() const {
    const auto& bytes = Bytes();
    return std::string(bytes.begin(), bytes.end());
}

std::shared_ptr<ContentBundle> ContentDownload::AssetBundle() {
    if (_bundleTried) return _bundle;
    // Asked before _bundleTried is set, so polling too early does not use up the single attempt.
    if (!IsDone()) return nullptr;
    _bundleTried = true;
    if (Failed()) {
        Log::Error("No bundle from {0}: {1}", _url, Error());
        return nullptr;
    }
    std::string error;
    _bundle = ContentBundle::OpenFromBytes(Bytes(), &error);
    if (!_bundle) {
        Log::Error("No bundle from {0}: {1}", _url, error);
        return nullptr;
    }
    if (_cacheVersion && _web) BundleCache::Store(_url, *_cacheVersion, Bytes());
    return _bundle;
}

std::shared_ptr<AudioClip> ContentDownload::GetAudioClip(bool threeD) const {
    const auto& bytes = Bytes();
    if (!IsDone() || bytes.empty()) return nullptr;
    // Without a slash, npos + 1 wraps to 0 and the whole URL becomes the name.
    auto name = _url.substr(_url.find_last_of('/') + 1);
    return std::make_shared<AudioClip>(name, bytes, threeD);
}

bool ContentDownload::LoadImageInto(Texture2D& texture) const {
    if (!IsDone() || Failed()) return false;
    return texture.LoadImage(Bytes());
}

void ContentDownload::Dispose() {
    if (_web) _web->Dispose();
    // An emptied _local makes IsDone true and Bytes empty, even if the web download was still
    // running.
    _local = std::vector<uint8_t>{};
    _bundle.reset();
    // Keeps a later AssetBundle from trying to open the emptied bytes.
    _bundleTried = true;
}

void ContentDownload::Abandon(const std::string& reason) {
    Dispose();
    // An empty text would read as not abandoned, so a missing reason is replaced.
    _abandoned = reason.empty() ? "abandoned" : reason;
}

}  // namespace cv
