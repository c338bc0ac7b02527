/*
 * Collects the pages of the current game's rule books as waiting loaders and downloads them in a
 * chain, where the completion of one page starts the next. _pageLoaders holds what waits and
 * _loaders what has started. An image that loads goes into the resource storage under its download
 * URL. The model's signals drive the work once Initialize has subscribed: one begins the
 * preloading, the other clears both lists, as Deconstruct does too.
 */
#include "ui/menu/RulesManager.h"

#include <algorithm>
#include <cmath>

#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "core/resources/IResourceManager.h"
#include "core/resources/UrlLoader.h"
#include "engine/content/ContentDownload.h"
#include "engine/content/Texture2D.h"
#include "engine/runtime/Screen.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/players/Game.h"
#include "platform/compose/Injector.h"
#include "service/records/TableRecords.h"

namespace cv {

RulesManager::RulesManager(Injector& injector)
    : RulesManager(SignalOf<ModelEmptySignal>(injector), injector.Get<IResourceManager>(), injector.Get<Model>().get(),
                   SignalOf<ModelInitializedSignal>(injector)) {}

RulesManager::RulesManager(std::shared_ptr<ModelEmptySignal> modelEmpty, std::shared_ptr<IResourceManager> resources,
                           Model* model, std::shared_ptr<ModelInitializedSignal> modelInitialized)
    : _modelEmpty(std::move(modelEmpty)),
      _modelInitialized(std::move(modelInitialized)),
      _resources(std::move(resources)),
      _model(model) {}

int32_t RulesManager::GetPageWidth() {
    // The product is rounded down and then limited: a 1366 wide screen gives 1092, a 3000 wide one
    // gives 2400, cut to 2048.
    return std::clamp(static_cast<int32_t>(std::floor(static_cast<float>(Screen::Width()) * 0.8f)), 0, MaxPageWidth);
}

std::string RulesManager::PageQuery() {
    return "?maxwidth=" + std::to_string(GetPageWidth()) + "&maxheight=" + std::to_string(MaxPageHeight);
}

namespace {
const GameRulesInfo* RulesOf(const Model* model) {
    if (!ModelExtensions::HasRules(model)) return nullptr;
    return model->CurrentGame()->Rules().get();
}
}  // namespace

int32_t RulesManager::GetRulesCount() const {
    const auto* rules = RulesOf(_model);
    if (!rules) return -1;
    int32_t count = 0;
    // Two books of 3 and 5 pages give 8; books without pages give 0, which differs from the -1 for
    // no rules.
    for (const auto& book : *rules->Rules) count += static_cast<int32_t>(book.Pages.size());
    return count;
}

void RulesManager::PreloadRules() {
    const auto* rules = RulesOf(_model);
    if (!rules) return;
    const std::string query = PageQuery();
    for (const auto& book : *rules->Rules)
        for (const auto& page : book.Pages) {
            Log::Debug("Collect rule page to preload: " + page.Url);
            // This only queues the loader. The query was worked out once above, so the pages of
            // one batch share the same width.
            _pageLoaders.push_back(UrlLoader::Create(page.Url + query, true));
        }
    StartQueue();
}

void RulesManager::StartQueue() {
    if (_pageLoaders.empty()) return;
    auto loader = _pageLoaders.front();
    _pageLoaders.pop_front();
    Log::Debug("Load rule page: " + loader->Url());
    // The loader holds its handlers; they reach the manager only while it is there.
    std::weak_ptr<UrlLoader> weak = loader;
    // A strong pointer here would make the loader own itself through its own handler and never be
    // freed.
    auto forget = [this, weak] {
        auto finished = weak.lock();
        _loaders.erase(std::remove(_loaders.begin(), _loaders.end(), finished), _loaders.end());
    };
    loader->OnComplete().Add([this](const std::shared_ptr<ContentDownload>& download) {
        const std::string url = download ? download->Url() : std::string();
        auto texture = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, true, url);
        if (download && download->LoadImageInto(*texture)) {
            _resources->Storage().Add(url, texture, false);
        } else {
            Log::Error("Loaded image is null, url: " + url);
        }
        // Runs after a failed image as well, so one bad page doesn't hold up those behind it.
        StartQueue();
    });
    loader->Start();
    _loaders.push_back(loader);
    loader->OnComplete().Add([forget](const std::shared_ptr<ContentDownload>&) { forget(); });
    loader->OnError().Add([forget](const std::string&) { forget(); });
}

// The waiting pages go first, so a completion arriving during Dispose finds nothing to start. The
// running loaders move to a local list because their handlers erase from _loaders, which would
// upset a loop over it.
void RulesManager::OnModelEmpty() {
    _pageLoaders.clear();
    auto running = std::move(_loaders);
    _loaders.clear();
    for (const auto& loader : running) loader->Dispose();
}

void RulesManager::Initialize() {
    if (_modelEmpty && !_emptyListener) _emptyListener = _modelEmpty->AddListener([this] { OnModelEmpty(); });
    if (_modelInitialized && !_initializedListener)
        _initializedListener = _modelInitialized->AddListener([this] {
            // The client kind is checked each time the model is ready, not when subscribing.
            if (!Config::Instance().IsMobile()) PreloadRules();
        });
}

void RulesManager::Deconstruct() {
    if (_modelEmpty && _emptyListener) _modelEmpty->RemoveListener(_emptyListener);
    if (_modelInitialized && _initializedListener) _modelInitialized->RemoveListener(_initializedListener);
    // Zero ids make a second call, such as the destructor's, remove nothing, and let Initialize
    // subscribe again.
    _emptyListener = _initializedListener = 0;
    OnModelEmpty();
}

}  // namespace cv
