#pragma once
// The rule pages of the current game: the width at which pages are asked for, their count,
// and their preloading into the resource cache, one download after another, each stored as
// game-scoped content under its download URL (the page URL with its width query). A page
// that brings no image is logged and skipped; a page whose download fails for good arrives
// as a failed download, is logged alike, and the pages after it still load. An emptied model
// stops the running download and drops the rest.
//
// The preloading starts when the model has finished loading, on a client that shows the
// rules in its own viewer (the mobile client shows the shell's local pages instead).
// Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/compose/Signal.h"

namespace cv {

class IResourceManager;
class Injector;
class Model;
class ModelEmptySignal;
class ModelInitializedSignal;
class UrlLoader;

class RulesManager {
public:
    static constexpr int32_t MaxPageWidth = 2048;
    static constexpr int32_t MaxPageHeight = 4096;

    explicit RulesManager(Injector& injector);
    RulesManager(std::shared_ptr<ModelEmptySignal> modelEmpty, std::shared_ptr<IResourceManager> resources, Model* model,
                 std::shared_ptr<ModelInitializedSignal> modelInitialized = nullptr);
    ~RulesManager() { Deconstruct(); }
    RulesManager(const RulesManager&) = delete;
    RulesManager& operator=(const RulesManager&) = delete;

    // 80% of the screen's width, at most 2048.
    static int32_t GetPageWidth();
    // The query a page is asked for with: "?maxwidth=W&maxheight=4096".
    static std::string PageQuery();
    void PreloadRules();
    // -1 without rule pages; otherwise the pages of every rule book.
    int32_t GetRulesCount() const;

    // The container's first call after making it: subscribes to the model's signals.
    void Initialize();
    void PostConstruct() { Initialize(); }
    void Deconstruct();

    // Downloads queued and not started, and started ones not finished.
    size_t Queued() const { return _pageLoaders.size(); }
    size_t Running() const { return _loaders.size(); }

private:
    void StartQueue();
    void OnModelEmpty();

    std::shared_ptr<ModelEmptySignal> _modelEmpty;
    std::shared_ptr<ModelInitializedSignal> _modelInitialized;
    std::shared_ptr<IResourceManager> _resources;
    Model* _model;
    std::deque<std::shared_ptr<UrlLoader>> _pageLoaders;
    std::vector<std::shared_ptr<UrlLoader>> _loaders;
    ListenerId _emptyListener = 0;
    ListenerId _initializedListener = 0;
};

}  // namespace cv
