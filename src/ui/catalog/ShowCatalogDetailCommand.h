#pragma once
// Opens the enlarged preview of a catalog element and fetches its picture at 0.9 of the
// screen's size, shown at 0.9 of the relative root's height. The command stays retained until
// the picture arrives, the fetch fails or the view is closed, and is released once, by
// whichever comes first.
//
// Judgements kept here:
//   - The picture's URL comes from the web API: only http and https are fetched, and a URL
//     with a query already gets the size as more of it ("&").
//   - A failed fetch leaves the view with its loading stub; nothing is retried.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/compose/Command.h"
#include "platform/compose/Signal.h"

namespace cv {

class CatalogDetailView;
class IWebClient;
class IWindowsManager;
class Injector;
class ScreenManager;
class Texture2D;

class ShowCatalogDetailCommand : public Command {
public:
    static constexpr float Scale = 0.9f;

    explicit ShowCatalogDetailCommand(Injector& injector);

    std::shared_ptr<IWindowsManager> WindowManager;
    std::shared_ptr<ScreenManager> Screens;
    std::string Url;
    std::shared_ptr<CatalogDetailView> View;
    Signal<std::shared_ptr<Texture2D>> LoadSignal;

    void Execute(const std::string& url);

    // The request's URL: the picture's with the size as query; none for a scheme other than
    // http and https.
    static std::optional<std::string> RequestUrl(const std::string& url, int32_t width, int32_t height);

private:
    void HandleLoaded(const std::shared_ptr<Texture2D>& texture);
    void HandleFailed(const std::string& error);
    void Finish();

    std::shared_ptr<IWebClient> _client;
    ListenerId _abort = 0;
    bool _finished = false;
};

}  // namespace cv
