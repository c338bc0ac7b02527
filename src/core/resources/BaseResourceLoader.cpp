/*
 * Rewrites content addresses and fetches single assets by URL, answering through a signal or a
 * callback. Sounds, pictures and plain bundles go through Fetch, which keeps a UrlLoader in
 * _loaders until it completes; texts and templates go through LoadTextAsset, where a timer polls a
 * download kept in _downloads. Pictures take one more trip, to a worker for decoding and back
 * through the main thread queue. The callbacks hold this object weakly, so it must be owned by a
 * shared pointer before anything is loaded: otherwise the weak reference is empty and a text
 * request is never answered.
 */
#include "core/resources/BaseResourceLoader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <tuple>

#include "base/CaseFolding.h"
#include "base/DummyTimer.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "core/resources/ContentText.h"
#include "core/resources/UrlLoader.h"
#include "engine/content/ContentDownload.h"
#include "engine/content/ImageDecoder.h"
#include "engine/content/PictureBudget.h"
#include "engine/content/Texture2D.h"
#include "model/Config.h"
#include "model/ModelInfo.h"
#include "platform/MainThreadQueue.h"
#include "platform/ThreadPool.h"

namespace cv {
namespace {

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool IsJpeg(const std::string& url) {
    return url.ends_with(".jpg") || url.ends_with(".jpeg") || url.find(".jpg?") != std::string::npos ||
           url.find(".jpeg?") != std::string::npos;
}

// A positive number of the URL's query under `key` ("width=16"); none without one.
std::optional<int32_t> QueryNumber(std::string_view query, std::string_view key) {
    // `at` may equal the size, as after "a=1&": that gives an empty last pair, skipped for want of
    // a '='. The step past the end then makes it size + 1 and ends the loop.
    for (size_t at = 0; at <= query.size();) {
        size_t end = query.find('&', at);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view pair = query.substr(at, end - at);
        at = end + 1;
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos || !EqualsIgnoreCase(pair.substr(0, equals), key)) continue;
        int32_t value = 0;
        const auto text = pair.substr(equals + 1);
        const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole value must be a number: "16px", an overflowing number, zero and negatives are
        // passed over, and the search goes on, so "width=0&width=16" gives 16.
        if (read.ec == std::errc() && read.ptr == text.data() + text.size() && value > 0) return value;
    }
    return std::nullopt;
}

}  // namespace

ImageLimits BaseResourceLoader::AskedSize(const std::string& url) {
    ImageLimits limits;
    const size_t question = url.find('?');
    if (question == std::string::npos) return limits;
    const std::string_view query = std::string_view(url).substr(question + 1);
    // The size to stretch to when one is given, else the most the host may send.
    const std::tuple<int32_t*, const char*, const char*> sides[] = {{&limits.MaxWidth, "width", "maxwidth"},
                                                                   {&limits.MaxHeight, "height", "maxheight"}};
    // The exact size wins over the maximum even when it is larger: "width=64&maxwidth=32" asks for
    // 64. The minimum means a query can only tighten the default limit, and a side that is not
    // named keeps it.
    for (auto [side, exact, most] : sides)
        if (auto asked = QueryNumber(query, exact).value_or(QueryNumber(query, most).value_or(0)); asked > 0)
            *side = std::min(*side, asked);
    return limits;
}

// The model is a plain pointer that is not owned; it may be null, and otherwise must outlive the
// loader.
BaseResourceLoader::BaseResourceLoader(std::shared_ptr<IContentConfig> config, Model* domainModel)
    : _config(std::move(config)), _domainModel(domainModel) {}

// The weak references held by the callbacks no longer lock at this point, so a late timer call
// returns without touching the sets.
BaseResourceLoader::~BaseResourceLoader() {
    for (const auto& loader : _loaders) loader->Dispose();
    for (const auto& pending : _downloads) {
        pending->Timer->Dispose();
        pending->Download->Dispose();
    }
}

std::shared_ptr<AssetMapSignal> BaseResourceLoader::LoadBundle(const std::shared_ptr<BundleManifest>&,
                                                               const std::shared_ptr<ProgressSignal>&) {
    throw NotImplementedException("LoadBundle");
}

AssetMap BaseResourceLoader::LoadBundleFromFile(const std::shared_ptr<BundleManifest>&, HandlerList<>*,
                                                const std::shared_ptr<ProgressSignal>&) {
    throw NotImplementedException("LoadBundleFromFile");
}

std::string BaseResourceLoader::HackUri(const std::string& url, const HackUriContext& context) {
    if (url.find("file://") != std::string::npos) return url;
    std::string base = context.ApiUrl;
    ReplaceAll(base, "/api/", "");
    std::string out = url;
    bool bundle = ContentText::EndsWithIgnoreCase(out, ".unity3d");
    if (bundle) {
        // The setup's address may be longer than the name asked for; it is enough that it ends
        // with it. This branch returns early, so neither the CDN base nor the "_ios" name is
        // applied to a setup's bundle.
        if (!context.SetupBundleUrl.empty() && ContentText::EndsWithIgnoreCase(context.SetupBundleUrl, out)) {
            // A setup's bundle named relative to the host is fetched from the web API's host.
            const std::string& setup = context.SetupBundleUrl;
            if (ContentText::StartsWithIgnoreCase(setup, "http://") || ContentText::StartsWithIgnoreCase(setup, "https://"))
                return setup;
            return ContentText::Trim(base + setup);
        }
        if (!context.CdnPullUrl.empty()) {
            base = context.CdnPullUrl;
            while (!base.empty() && base.back() == '/') base.pop_back();
        }
    }
    if (!ContentText::StartsWithIgnoreCase(out, "http://") && !ContentText::StartsWithIgnoreCase(out, "https://"))
        out = base + out;
    if (bundle && out.find("/app/") == std::string::npos &&
        (context.Mode == ModelMode::Preview || context.Mode == ModelMode::Setup)) {
        ReplaceAll(out, "\\", "/");
        auto slash = out.rfind('/');
        auto folder = slash == std::string::npos ? std::string() : out.substr(0, slash);
        auto file = slash == std::string::npos ? out : out.substr(slash + 1);
        out = folder + "/" + file.substr(0, file.size() - std::string_view(".unity3d").size()) + "_ios" + ".unity3d";
    }
    return ContentText::Trim(out);
}

// Missing parts leave their defaults: without a config there is no CDN base and the mode is
// Undefined, so the "_ios" name is not used either.
std::string BaseResourceLoader::HackUri(const std::string& url) const {
    HackUriContext context;
    context.ApiUrl = Config::Instance().ApiUrl();
    if (_domainModel && _domainModel->Setup()) context.SetupBundleUrl = _domainModel->Setup()->BundleUrl;
    if (_config) {
        context.CdnPullUrl = _config->CdnPullUrl();
        context.Mode = _config->ClientMode();
    }
    return HackUri(url, context);
}

void BaseResourceLoader::LoadBundleAt(const std::string& url, std::function<void(std::shared_ptr<ContentBundle>)> done) {
    const auto address = HackUri(url);
    Fetch(address, false, nullptr, nullptr, [done = std::move(done), address](const std::shared_ptr<ContentDownload>& download) {
        // The bundle has to be taken out within this callback, since Fetch disposes the download
        // right after it. `done` is called with null too, so the caller learns of a failure.
        auto bundle = download->AssetBundle();
        if (!bundle) Log::Error("No bundle from {0}", address);
        done(bundle);
    });
}

std::shared_ptr<AssetSignal> BaseResourceLoader::LoadAsset(const std::string& resourceId, AssetKind kind) {
    auto signal = std::make_shared<AssetSignal>();
    auto url = HackUri(resourceId);
    if (kind == AssetKind::Text || kind == AssetKind::Template) {
        LoadTextAsset(url, kind, signal);
        return signal;
    }
    // Only textures ask the URL loader for its cache.
    Fetch(url, kind == AssetKind::Texture, nullptr, nullptr, [signal, kind, url](const std::shared_ptr<ContentDownload>& download) {
        std::shared_ptr<Asset> asset;
        if (kind == AssetKind::Sound) {
            asset = download->GetAudioClip(false);
            if (!asset) Log::Error("No sound from {0}", url);
        } else {
            DecodePicture(url, download, signal);
            // DecodePicture answers the signal itself, perhaps later; falling through would answer
            // at once with a null asset.
            return;
        }
        FireOnce(signal, asset);
    });
    return signal;
}

void BaseResourceLoader::DecodePicture(const std::string& url, const std::shared_ptr<ContentDownload>& download,
                                       const std::shared_ptr<AssetSignal>& signal) {
    // The format by the address, as published: ".JPG" is not taken for a JPEG.
    auto texture = std::make_shared<Texture2D>(4, 4, IsJpeg(url) ? TextureFormat::DXT1 : TextureFormat::DXT5, false,
                                               url.substr(url.find_last_of('/') + 1));
    texture->SetFilterMode(FilterMode::Bilinear);
    if (!download->IsDone() || download->Failed() || download->Bytes().empty()) {
        Log::Error("No image from {0}", url);
        FireOnce(signal, std::shared_ptr<Asset>());
        return;
    }
    // The header here, the pixels on a worker: a picture larger than the size asked for, or
    // than the table's pictures have left, is refused before it is decoded, and no picture
    // stops a frame. The answer comes back through the frame loop, once.
    const ImageLimits limits = AskedSize(url);
    std::string why;
    const auto info = ImageDecoder::ReadInfo(download->Bytes(), limits, &why);
    // The budget is charged only after the header has passed, and `why` holds the reason of
    // whichever check refused. From here on, a failure must give the same number of pixels back.
    if (!info || !PictureBudget::Instance().Take(info->Pixels(), &why)) {
        Log::Error("The picture {0} is refused: {1}", url, why);
        FireOnce(signal, std::shared_ptr<Asset>());
        return;
    }
    const int64_t pixels = info->Pixels();
    const int32_t channels = texture->Channels();
    // The bytes are captured instead of the download, because Fetch disposes the download once
    // this method returns, which may be before the worker runs.
    ThreadPool::Instance().Queue([bytes = download->Bytes(), channels, limits, url, texture, signal, pixels] {
        std::string error;
        // Held by shared pointer, so the posted lambda, whose captures are const, can still move
        // the pixels out.
        auto image = std::make_shared<std::optional<DecodedImage>>(ImageDecoder::Decode(bytes, channels, &error, limits));
        MainThreadQueue::Post([image, error, url, texture, signal, pixels] {
            std::shared_ptr<Asset> asset;
            if (*image && texture->TakeImage(std::move(**image))) {
                asset = texture;
            } else {
                // Reached when the decoding failed or the texture did not take the image; on
                // success the pixels stay charged.
                PictureBudget::Instance().Give(pixels);
                Log::Error("No image from {0}: {1}", url, error);
            }
            FireOnce(signal, asset);
        });
    });
}

void BaseResourceLoader::Fetch(const std::string& url, bool useCache, const std::shared_ptr<IAnalytics>& analytics,
                               const std::shared_ptr<ProgressSignal>& onProgressSignal,
                               std::function<void(const std::shared_ptr<ContentDownload>&)> onComplete) {
    auto loader = UrlLoader::Create(url, useCache);
    loader->SetAnalytics(analytics);
    if (onProgressSignal) loader->OnProgress().Add([onProgressSignal](float progress) { onProgressSignal->Raise(progress); });
    // Shared, so that the handler, whose captures are const, can set it and copies of the handler
    // see the same flag.
    auto reported = std::make_shared<bool>(false);
    loader->OnError().Add([reported](const std::string& message) {
        if (*reported) return;
        *reported = true;
        Log::Error(message);
    });
    std::weak_ptr<BaseResourceLoader> weak = weak_from_this();
    // Weak, because a loader whose own handler held it strongly would keep itself alive.
    std::weak_ptr<UrlLoader> weakLoader = loader;
    loader->OnComplete().Add([weak, weakLoader, onComplete = std::move(onComplete)](std::shared_ptr<ContentDownload> download) {
        // Let go of the loader first: the answer's listeners may start new requests.
        if (auto self = weak.lock())
            if (auto held = weakLoader.lock()) {
                // `held` keeps the loader alive past the erase, so that it can still be stopped.
                self->_loaders.erase(held);
                held->Stop();
            }
        // Runs even when this object is gone. The callback must take what it needs from the
        // download before returning, as the next step disposes it.
        onComplete(download);
        download->Dispose();
    });
    // Inserted before the start: a completion raised during Start would otherwise find nothing to
    // erase, and the finished loader would stay in the set.
    _loaders.insert(loader);
    loader->Start();
}

void BaseResourceLoader::LoadTextAsset(const std::string& url, AssetKind kind, const std::shared_ptr<AssetSignal>& signal) {
    auto pending = std::make_shared<PendingDownload>();
    pending->Download = ContentDownload::Start(url);
    pending->Timer = DummyTimer::Create();
    _downloads.insert(pending);
    std::weak_ptr<BaseResourceLoader> weak = weak_from_this();
    // Weak for the same reason as in Fetch: the pair owns the timer, and the timer owns this
    // handler.
    std::weak_ptr<PendingDownload> weakPending = pending;
    pending->Timer->AddOnComplete([weak, weakPending, signal, kind, url] {
        auto self = weak.lock();
        auto held = weakPending.lock();
        // While the download is running the pair stays in the set, and a later timer call looks
        // again.
        if (!self || !held || !held->Download->IsDone()) return;
        // The timer is stopped and the pair erased before the signal fires, so listeners no longer
        // find this request in ActiveCount. `held` keeps the download readable meanwhile.
        held->Timer->Dispose();
        self->_downloads.erase(held);
        std::shared_ptr<Asset> asset;
        if (held->Download->Failed()) {
            // Answered with none, so a caller waiting for it goes on.
            Log::Warn("Error loading asset: {0}", url);
        } else if (kind == AssetKind::Template) {
            std::string error;
            auto root = TemplateAsset::Parse(held->Download->Text(), &error);
            if (root) asset = std::make_shared<TemplateAsset>(url, std::move(*root));
            else Log::Error("Template {0} refused: {1}", url, error);
        } else {
            asset = std::make_shared<TextAsset>(url, held->Download->Text());
        }
        // Comes after the text has been read. The signal fires last, with null for a failed
        // download or a refused template.
        held->Download->Dispose();
        FireOnce(signal, asset);
    });
    pending->Timer->StartTimer(static_cast<float>(UrlLoader::Delay));
}

}  // namespace cv
