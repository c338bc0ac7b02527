/*
 * Turns the game's reports into analytics hits. The public Send methods mostly choose a category,
 * action and label; SendEvent, SendTiming and OnLogMessage build the hits and pass them to the
 * client once Sends() agrees. Initialize has to run first: it sets up the client, hooks the engine
 * log and the voice signal, and makes the service reachable through Instance() and the web
 * transport. Times come from GetTimer, which is called once to mark the start and again to
 * measure, and leaves the span in _timer for the party report.
 */
#include "app/analytics/GoogleAnalytics.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "app/IConfig.h"
#include "app/signals/DomainSignals.h"
#include "base/Clock.h"
#include "base/EnumNames.h"
#include "base/Log.h"
#include "base/RandomProvider.h"
#include "core/settings/ILocalSettingsProvider.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/SystemInfo.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "platform/analytics/IAnalyticsClient.h"
#include "service/web/WebTransportReports.h"

namespace cv {
namespace {

// Weak, so the global does not keep the service alive: Instance() gives null once its owners have
// let go.
std::weak_ptr<GoogleAnalytics> g_instance;

// The web transport's retry reports, for as long as the service lives.
class RetryReports final : public IApiRetryAnalytics {
public:
    // Holding the service weakly lets the transport keep this adapter for any length of time
    // without prolonging the service's life; reports that come later are dropped.
    explicit RetryReports(std::weak_ptr<GoogleAnalytics> service) : _service(std::move(service)) {}
    void SendRetryFailure(const std::string& label) override {
        if (auto service = _service.lock()) service->SendRetryFailure(label);
    }
    void SendRetrySuccess(const std::string& label) override {
        if (auto service = _service.lock()) service->SendRetrySuccess(label);
    }

private:
    std::weak_ptr<GoogleAnalytics> _service;
};

// Eight digits and the terminator fill the nine bytes. Leading zeros are kept, so 255 gives
// "000000FF" or "000000ff", and ids joined from these parts have a fixed length.
std::string Hex8(uint32_t value, bool upper) {
    char text[9];
    std::snprintf(text, sizeof text, upper ? "%08X" : "%08x", value);
    return text;
}

// A text's hash that is the same on every run and every machine.
uint32_t StableHash(const std::string& text) {
    uint32_t hash = 0;
    // Unsigned arithmetic wraps on overflow, which is well defined, and unsigned char gives bytes
    // above 127 the same value on each platform. "ab" gives 97 * 31 + 98 = 3105, and an empty text
    // gives 0.
    for (unsigned char c : text) hash = hash * 31u + c;
    return hash;
}

// Milliseconds, halves to the even neighbour (the default rounding mode).
int64_t RoundedMilliseconds(TimeSpan span) {
    // The cast to double comes before the division; an integer division would cut the fraction off
    // and leave nothing to round.
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(span.count()) / Clock::TicksPerMillisecond));
}

// "[-][d.]hh:mm:ss[.fffffff]"
std::string SpanText(TimeSpan span) {
    int64_t ticks = span.count();
    std::string text = ticks < 0 ? "-" : "";
    // Adding one before the negation keeps the smallest int64 from overflowing: -5 becomes -(-4) +
    // 1 = 5, and the minimum becomes 2^63, which fits the unsigned type.
    const uint64_t all = ticks < 0 ? static_cast<uint64_t>(-(ticks + 1)) + 1 : static_cast<uint64_t>(ticks);
    const uint64_t seconds = all / Clock::TicksPerSecond;
    const uint64_t fraction = all % Clock::TicksPerSecond;
    // Days are split off and shown only when there are some, so the hours below wrap at 24: 93784
    // seconds reads "1.02:03:04".
    const uint64_t days = seconds / 86400;
    char buffer[64];
    if (days > 0) text += std::to_string(days) + ".";
    std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", static_cast<unsigned>(seconds / 3600 % 24),
                  static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
    text += buffer;
    if (fraction > 0) {
        std::snprintf(buffer, sizeof buffer, ".%07u", static_cast<unsigned>(fraction));
        text += buffer;
    }
    return text;
}

DateTime LocalNow() {
    auto clock = Clock::Instance();
    return DateTime(clock->UtcNowTicks() + clock->LocalOffsetTicks(), DateTimeKind::Local);
}

}  // namespace

// Only stores its parts. Subscribing waits for Initialize, since weak_from_this is still empty
// while the constructor runs.
GoogleAnalytics::GoogleAnalytics(std::shared_ptr<IConfig> config, Model* domainModel,
                                 std::shared_ptr<VoiceReleasedSignal> voiceReleased,
                                 std::shared_ptr<ILocalSettingsProvider> preferences,
                                 std::shared_ptr<IAnalyticsClient> client)
    : _config(std::move(config)),
      _domainModel(domainModel),
      _voiceReleasedSignal(std::move(voiceReleased)),
      _preferences(std::move(preferences)),
      _analyticsClient(std::move(client)) {}

// The voice listener captures a bare this, so it must be gone before the object is. Both ids are
// empty when Initialize did not subscribe.
GoogleAnalytics::~GoogleAnalytics() {
    if (_logListener) EngineLogMessages::Unsubscribe(*_logListener);
    if (_voiceListener && _voiceReleasedSignal) _voiceReleasedSignal->RemoveListener(*_voiceListener);
}

std::shared_ptr<GoogleAnalytics> GoogleAnalytics::Instance() { return g_instance.lock(); }

void GoogleAnalytics::Initialize(const std::string& appId, const std::string& appName, const std::string& appVersion,
                                 bool useHttps, bool sendExceptions, const std::string& userId) {
    // The first call decides for good: even one with an empty id sets _isInitialized, so a later
    // call with a real id is ignored. IsInitialized() tells that Initialize was called,
    // _initialized that hits may be sent.
    if (_isInitialized) return;
    _isInitialized = true;
    _initialized = !appId.empty();
    if (!_initialized) return;
    Log::Debug("Google analytics initialized");
    if (_analyticsClient) {
        AnalyticsClientSettings settings;
        settings.TrackingId = appId;
        // May write a new id to the preferences as a side effect.
        settings.ClientId = ClientId();
        settings.AppName = appName;
        settings.AppVersion = appVersion;
        settings.UseHttps = useHttps;
        settings.Host = _config ? _config->Deployment().AnalyticsHost : std::string();
        settings.UserId = userId;
        _analyticsClient->Initialize(settings);
    }
    // Needs the service to be owned by a shared_ptr; without one this pointer is empty, and the
    // log listener, Instance() and the retry reports would all find no service.
    std::weak_ptr<GoogleAnalytics> weak = weak_from_this();
    if (sendExceptions)
        _logListener = EngineLogMessages::Subscribe([weak](const std::string& text, const std::string& stack, LogType type) {
            if (auto self = weak.lock()) self->OnLogMessage(text, stack, type);
        });
    // The bare this is valid because the destructor removes the listener and the service shares
    // ownership of the signal.
    if (_voiceReleasedSignal) _voiceListener = _voiceReleasedSignal->AddListener([this] { OnVoiceReleased(); });
    g_instance = weak;
    // The transport gets the weak adapter instead of the service, so it becomes no owner of it.
    WebTransportReports::SetAnalytics(std::make_shared<RetryReports>(weak));
}

std::string GoogleAnalytics::ClientId() {
    if (_preferences) {
        std::string stored = _preferences->GetString(ClientIdKey);
        // A stored id of eight or more characters is reused as it stands; a shorter or empty one
        // is replaced below.
        if (stored.size() > 7) return stored;
    }
    const int64_t seconds = (Clock::Instance()->UtcNowTicks() - Clock::UnixEpochTicks) / Clock::TicksPerSecond;
    const int32_t random = RandomProvider::GetThreadRandom()->Next(0, std::numeric_limits<int32_t>::max());
    // The four device texts are hashed and mixed into one 32-bit value, so the id carries that
    // value and not the texts.
    const uint32_t device = StableHash(SystemInfo::GraphicsDeviceName()) ^ StableHash(SystemInfo::GraphicsDeviceVersion()) ^
                            StableHash(SystemInfo::OperatingSystem()) ^ StableHash(SystemInfo::ProcessorType());
    // The id has 24 characters: seconds since 1970 in upper case, a random number in lower case,
    // the device value in upper case. 1700000000 seconds gives "6553F100" as the first part. At
    // that length it passes the check above on the next run.
    std::string id = Hex8(static_cast<uint32_t>(static_cast<int32_t>(seconds)), true) +
                     Hex8(static_cast<uint32_t>(random), false) + Hex8(device, true);
    if (_preferences) _preferences->SetString(ClientIdKey, id);
    return id;
}

bool GoogleAnalytics::Sends() const {
    // The client's switch is asked on each call, so turning analytics off or on takes effect at
    // once.
    return _initialized && _analyticsClient && !_analyticsClient->AnalyticsDisabled();
}

void GoogleAnalytics::SendEvent(const std::string& category, const std::string& action,
                                const std::optional<std::string>& label, int64_t value) {
    if (!Sends()) return;
    AnalyticsHit hit{"event", {}};
    hit.Add("ec", category);
    hit.Add("ea", action);
    // A missing label leaves the field out, whereas an empty text is still added.
    if (label) hit.Add("el", *label);
    // The default of -1 stands for no value, so 0 is a real value and is sent.
    if (value >= 0) hit.Add("ev", std::to_string(value));
    // Marks the event as non-interaction, so the service does not take it for an action of the
    // user when it works out bounces.
    hit.Add("ni", "1");
    _analyticsClient->Send(hit);
}

void GoogleAnalytics::SendTiming(const std::string& category, const std::string& variable, TimeSpan time,
                                 const std::optional<std::string>& label) {
    if (!Sends() || category.empty() || variable.empty()) return;
    const int64_t milliseconds = RoundedMilliseconds(time);
    // Spans that round to zero are dropped along with negative ones: 0.5 ms rounds to 0 and is not
    // sent, 0.6 ms is sent as 1.
    if (milliseconds <= 0) return;
    // A diagnostic line: were it reported, every timing would also send an exception hit.
    Log::Local(LogLevel::Debug, ">>> SendTiming: " + std::to_string(milliseconds));
    AnalyticsHit hit{"timing", {}};
    hit.Add("utc", category);
    hit.Add("utv", variable);
    hit.Add("utt", std::to_string(milliseconds));
    if (label) hit.Add("utl", *label);
    _analyticsClient->Send(hit);
}

// There is one start time for all places, and measuring does not reset it: "App" and then "Scene"
// without a new start are both counted from the same moment. An unknown place updates _timer and
// sends nothing.
void GoogleAnalytics::GetTimer(bool justStarted, const std::string& place, const std::string& detail) {
    const DateTime now = LocalNow();
    if (justStarted) {
        _timerDateTime = now;
        return;
    }
    // Has to be set before the dispatch below, as SendPartyTime reads _timer instead of taking the
    // span as an argument.
    _timer = TimeSpan(now.Ticks - _timerDateTime.Ticks);
    if (place == "App") SendAppLoadingTiming(_timer);
    else if (place == "Scene") SendInitSceneTiming(_timer);
    else if (place == "Party") SendPartyTime(detail);
}

std::string GoogleAnalytics::LoadingCategoryOfPlatform() const {
    return std::string(LoadingCategory) + std::string(EnumName(Config::Instance().Platform()));
}

void GoogleAnalytics::SendAppLoadingTiming(TimeSpan time) { SendTiming(LoadingCategoryOfPlatform(), "App", time); }

void GoogleAnalytics::SendBundleLoadingTiming(TimeSpan) {}

// The label reads "mode: name - description", and the dash goes when the description is empty.
// Without a configuration the label is empty but still passed on.
void GoogleAnalytics::SendInitSceneTiming(TimeSpan time) {
    std::string label;
    if (_config) {
        label = std::string(EnumName(_config->Mode())) + ": " + _config->ContentName();
        if (!_config->ContentDescription().empty()) label += " - " + _config->ContentDescription();
    }
    SendTiming(LoadingCategoryOfPlatform(), "Scene", time, label);
}

// Reports the span GetTimer has just stored. Without a configuration the play mode is given as
// Online.
void GoogleAnalytics::SendPartyTime(const std::string& detail) {
    const std::string label =
        std::string(EnumName(_config ? _config->PlayMode() : PlayMode::Online)) + ": " + detail;
    Log::Local(LogLevel::Debug, Format(">>> SendSessionTime: {0}, Detail: '{1}'.", SpanText(_timer), label));
    SendTiming(GameCategory, "PartyTime", _timer, label);
}

void GoogleAnalytics::SendSystemInfo() {
    // SendEvent would check this too; asking first saves reading the system values for nothing.
    if (!Sends()) return;
    const std::string screen = std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height());
    SendEvent(SystemInfoCategory, "ScreenResolution", screen);
    SendEvent(SystemInfoCategory, "ViewportSize", screen);
    SendEvent(SystemInfoCategory, "operatingSystem", SystemInfo::OperatingSystem());
    const int32_t memory = SystemInfo::GraphicsMemorySize();
    // The label rounds the size down to a multiple of 16 to group similar devices, while the value
    // stays exact: 2047 is labelled "2032" and sent as 2047.
    SendEvent(SystemInfoCategory, "graphicsMemorySize", std::to_string(memory / 16 * 16), memory);
    SendEvent(SystemInfoCategory, "graphicsDeviceName", SystemInfo::GraphicsDeviceName());
    SendEvent(SystemInfoCategory, "deviceModel", SystemInfo::DeviceModel());
}

// The action name tells an automatic choice from one made by hand. A level outside 0 to 2 is still
// reported, as "Undefined".
void GoogleAnalytics::SendQualitySettings(int32_t quality, bool automatic) {
    const char* label = quality == 0 ? "Low" : quality == 1 ? "Medium" : quality == 2 ? "High" : "Undefined";
    SendEvent(SystemInfoCategory, automatic ? "Quality-auto" : "Quality", std::string(label));
}

// In this and the following one-line reports the category and action texts are what the service
// groups by, so changing one starts a new series apart from the figures collected so far.
void GoogleAnalytics::SendGameMode(const std::string& stepName) { SendEvent(GameCategory, "Mode", stepName); }
void GoogleAnalytics::SendGamePageView(const std::string& gameName) { SendEvent(GameCategory, "PageView", gameName); }
void GoogleAnalytics::SendGameStartDownload(const std::string& gameName) {
    SendEvent(GameCategory, "StartDownload", gameName);
}
void GoogleAnalytics::SendGameDownloaded(const std::string& gameName) { SendEvent(GameCategory, "Downloaded", gameName); }
void GoogleAnalytics::SendPlayMode(const std::string& playMode) { SendEvent(GameCategory, "PlayMode", playMode); }
void GoogleAnalytics::SendGameStart(const std::string& setupName) { SendEvent(GameCategory, "Start", setupName); }
void GoogleAnalytics::SendGameContinue(const std::string& setupName) { SendEvent(GameCategory, "Continue", setupName); }
void GoogleAnalytics::SendGameRestart(const std::string& setupName) { SendEvent(GameCategory, "Restart", setupName); }
void GoogleAnalytics::SendActivateGame(const std::string& setup) { SendEvent(GameCategory, "Activate", setup); }
void GoogleAnalytics::SendMainMenuExitPressed() { SendEvent(MainMenuCategory, "Exit"); }
void GoogleAnalytics::SendMainMenuFinishGamePressed() { SendEvent(MainMenuCategory, "FinishGame"); }
void GoogleAnalytics::SendmainMenuMenuHelpPressed() { SendEvent(MainMenuCategory, "Help"); }
void GoogleAnalytics::SendHotkeyFullHelpPressed() { SendEvent(HotkeysCategory, "FullHelp"); }
// Shares the action "PopUpHelp" with the element help below; the labels "Tooltip", "Hotkey" and
// "SceneElement" keep the three sources apart.
void GoogleAnalytics::SendHotkeyUIHelpPressed(bool asTooltip) {
    SendEvent(HotkeysCategory, "PopUpHelp", std::string(asTooltip ? "Tooltip" : "Hotkey"));
}
void GoogleAnalytics::SendHotkeyElementHelpPressed() {
    SendEvent(HotkeysCategory, "PopUpHelp", std::string("SceneElement"));
}
void GoogleAnalytics::SendContextMenuChangeColorPressed() { SendEvent(SeatsContextMenuCategory, "ChangeColor"); }
void GoogleAnalytics::SendContextMenuRemovePressed() { SendEvent(SeatsContextMenuCategory, "RemoveSeat"); }
void GoogleAnalytics::SendContextMenuAddPressed() { SendEvent(SeatsContextMenuCategory, "AddSeat"); }
void GoogleAnalytics::SendContextMenuShuffleSeatsPressed() { SendEvent(SeatsContextMenuCategory, "ShuffleSeats"); }
void GoogleAnalytics::SendContextMenuShufflePlayersPressed() { SendEvent(SeatsContextMenuCategory, "ShufflePlayers"); }
void GoogleAnalytics::SendContextMenuInterfacePressed(bool visible) {
    SendEvent(GlobalContextMenuCategory, visible ? "ShowInterface" : "HideInterface");
}
void GoogleAnalytics::SendContextMenuHelp() { SendEvent(GlobalContextMenuCategory, "FullHelp"); }
void GoogleAnalytics::SendIconsHelpPressed() { SendEvent(IconsCategory, "HelpIcon"); }
void GoogleAnalytics::SendIconsSoundPressed(bool on) { SendEvent(IconsCategory, on ? "SoundOn" : "SoundOff"); }
void GoogleAnalytics::SendIconsFullscreenPressed(bool on) { SendEvent(IconsCategory, on ? "Fullscreen" : "Window"); }
// The caller's category becomes the event's action, because the event category is fixed to
// "Errors"; the details go in the label.
void GoogleAnalytics::SendError(const std::string& category, const std::string& details) {
    SendEvent(ErrorsCategory, category, details);
}
void GoogleAnalytics::SendHealth(const std::string& action, const std::string& label) {
    SendEvent(HealthCategory, action, label);
}
// This and the failure report are also called by RetryReports, on behalf of the web transport.
void GoogleAnalytics::SendRetrySuccess(const std::string& label) { SendEvent(HealthCategory, "ApiRetry-Success", label); }
void GoogleAnalytics::SendRetryFailure(const std::string& label) { SendEvent(HealthCategory, "ApiRetry-Failure", label); }

// Sends one event per run of releases under the same title: titles A, A, B, A give three events.
// The remembered title starts empty, so a game with an empty title sends none at first.
void GoogleAnalytics::OnVoiceReleased() {
    if (!_domainModel || !_domainModel->Info()) return;
    const std::string& title = _domainModel->Info()->Title;
    if (title == _lastGameTitle) return;
    SendEvent(GameCategory, "Voice", title);
    // Remembered even when SendEvent held the hit back, so a title met while analytics is off is
    // not reported later unless another comes between.
    _lastGameTitle = title;
}

void GoogleAnalytics::OnLogMessage(const std::string& text, const std::string& stackTrace, LogType type) {
    // Other types leave before the remembered line is touched, so a warning between two equal
    // errors does not make the second one count as new.
    if (type != LogType::Error && type != LogType::Assert && type != LogType::Exception) return;
    // Hits are built whole and sent in one call, so no hit is ever under construction here.
    if (text != _prevExceptionLogString || stackTrace != _prevExceptionStrackTrace) {
        if (Sends()) {
            AnalyticsHit hit{"exception", {}};
            // The type leads the description, as in "(Error)text:", with the stack trace on the
            // next line.
            hit.Add("exd", "(" + std::string(EnumName(type)) + ")" + text + ":\n" + stackTrace);
            // The fatal flag: plain errors are sent as not fatal, asserts and exceptions as fatal.
            hit.Add("exf", type == LogType::Error ? "0" : "1");
            _analyticsClient->Send(hit);
        }
    }
    // Text and stack must both match for a line to count as a repeat, so the same text from
    // another place is sent again. The pair is stored whether or not a hit went out.
    _prevExceptionLogString = text;
    _prevExceptionStrackTrace = stackTrace;
}

}  // namespace cv
