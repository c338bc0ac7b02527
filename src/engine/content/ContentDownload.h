#pragma once
// The engine's content download: one fetch of a URL, polled by its owner from the frame
// loop, with progress, an error text and the content it brought (bytes, text, a bundle, an
// image, an audio clip). http and https go through the main-thread HTTP client with
// certificate verification on; a "file://" URL is read only inside the application's own
// folders (ContentFolders), any other is refused with an error. A failed download is done
// and holds no content.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace cv {

class ContentBundle;
class Texture2D;
class WebDownload;

class ContentDownload {
public:
    static std::shared_ptr<ContentDownload> Start(const std::string& url);
    // Through the versioned bundle cache: a cached copy of the URL and version is used
    // without downloading, and a downloaded bundle is kept for the next fetch.
    static std::shared_ptr<ContentDownload> StartCached(const std::string& url, uint32_t version);
    ~ContentDownload();

    const std::string& Url() const { return _url; }
    bool IsDone() const;
    // 0 to 1; 1 once done.
    float Progress() const;
    // The failure text; empty while there is none.
    const std::string& Error() const;
    bool Failed() const { return !Error().empty(); }

    const std::vector<uint8_t>& Bytes() const;
    std::string Text() const;
    // The bundle of the downloaded bytes (opened once); none, with an error line, when the
    // download failed or the bytes are no bundle.
    std::shared_ptr<ContentBundle> AssetBundle();
    // The bytes as an audio clip; none when the download brought nothing.
    std::shared_ptr<AudioClip> GetAudioClip(bool threeD) const;
    // Decodes the bytes into the texture (which takes the image's size); false when the
    // download failed or the bytes are no image.
    bool LoadImageInto(Texture2D& texture) const;

    // Stops a running download and releases what it brought.
    void Dispose();
    // Gives the download up: it is done, failed with `reason`, and holds nothing.
    void Abandon(const std::string& reason);

private:
    ContentDownload() = default;

    std::string _url;
    std::shared_ptr<WebDownload> _web;
    std::optional<std::vector<uint8_t>> _local;
    std::string _localError;
    std::string _abandoned;
    std::optional<uint32_t> _cacheVersion;
    std::shared_ptr<ContentBundle> _bundle;
    bool _bundleTried = false;
};

}  // namespace cv
