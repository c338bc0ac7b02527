#include "platform/PlatformConsole.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace cv {

namespace {
std::atomic<bool> g_enabled{true};
std::mutex g_lock;

void Write(const char* level, std::string_view text) {
    if (!g_enabled) return;
    std::lock_guard lock(g_lock);
    std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(text.size()), text.data());
}
}  // namespace

void PlatformConsole::Log(std::string_view text) { Write("log", text); }
void PlatformConsole::Warning(std::string_view text) { Write("warning", text); }
void PlatformConsole::Error(std::string_view text) { Write("error", text); }
void PlatformConsole::SetEnabled(bool enabled) { g_enabled = enabled; }

}  // namespace cv
