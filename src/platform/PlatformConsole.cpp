/*
 * Strips the on-screen console's tags from a line, prefixes its level and writes it to standard
 * error. The public logging calls differ in the level alone and share one writer, which checks the
 * switch before doing any work. Stripping happens before the lock is taken, so threads wait on
 * each other just for the print.
 */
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
    const std::string plain = PlatformConsole::WithoutMarkup(text);
    std::lock_guard lock(g_lock);
    std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(plain.size()), plain.data());
}

// The rich-text tags log lines carry for the on-screen console; a terminal shows them raw.
bool IsMarkupTag(std::string_view tag) {
    if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    const auto name = tag.substr(0, tag.find('='));
    // "color=red" and "/color" pass as tags, while "b=1" stays in the text.
    if (name != tag && (name == "b" || name == "i")) return false;  // no value on these
    return name == "color" || name == "size" || name == "b" || name == "i";
}
}  // namespace

std::string PlatformConsole::WithoutMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && IsMarkupTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // A '<' that opens no known tag is kept and the scan moves on by one character, so
        // "a<<b>c" gives "a<c".
        out.push_back(text[i++]);
    }
    return out;
}

void PlatformConsole::Log(std::string_view text) { Write("log", text); }
void PlatformConsole::Warning(std::string_view text) { Write("warning", text); }
void PlatformConsole::Error(std::string_view text) { Write("error", text); }
void PlatformConsole::SetEnabled(bool enabled) { g_enabled = enabled; }

}  // namespace cv
