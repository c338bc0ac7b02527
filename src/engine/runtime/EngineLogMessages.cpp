#include "engine/runtime/EngineLogMessages.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace cv {
namespace {
struct Entry {
    int32_t Id;
    std::shared_ptr<EngineLogMessages::Listener> Call;
};
std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}
int32_t g_lastId = 0;
bool g_raising = false;
}  // namespace

int32_t EngineLogMessages::Subscribe(Listener listener) {
    Listeners().push_back({++g_lastId, std::make_shared<Listener>(std::move(listener))});
    return g_lastId;
}

void EngineLogMessages::Unsubscribe(int32_t id) {
    auto& listeners = Listeners();
    std::erase_if(listeners, [id](const Entry& entry) { return entry.Id == id; });
}

bool EngineLogMessages::HasListeners() { return !Listeners().empty(); }

void EngineLogMessages::Raise(const std::string& text, const std::string& stackTrace, LogType type) {
    // A listener's own lines (a failed report it logs) would come back to it without end.
    if (g_raising) return;
    g_raising = true;
    // A copy: a listener may unsubscribe while it runs.
    const auto listeners = Listeners();
    for (const auto& entry : listeners) {
        const auto& now = Listeners();
        if (std::none_of(now.begin(), now.end(), [&](const Entry& e) { return e.Id == entry.Id; })) continue;
        try {
            (*entry.Call)(text, stackTrace, type);
        } catch (...) {
            // Nowhere to report it: logging it would raise again.
        }
    }
    g_raising = false;
}

}  // namespace cv
