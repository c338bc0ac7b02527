/*
 * Answers questions about the machine from two kinds of state. The system, model and processor
 * texts are each worked out on the first call and kept for the life of the process, fallbacks
 * included. The graphics values live in one shared record that starts with placeholders and is
 * overwritten by SetGraphicsDevice.
 */
#include "engine/runtime/SystemInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <utility>

namespace cv {
namespace {

std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // A non-blank character exists here, so the backward search succeeds too. For " ab\n" first is
    // 1 and the last is 2, giving a length of 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The first line of a file, or empty.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return Trimmed(line);
}

struct Graphics {
    std::string Name = "Null Device";
    std::string Version = "NullDevice";
    int32_t Memory = 0;
};
Graphics& CurrentGraphics() {
    static Graphics graphics;
    return graphics;
}

}  // namespace

const std::string& SystemInfo::OperatingSystem() {
    static const std::string text = [] {
        utsname name{};
        if (uname(&name) != 0) return std::string("Unknown");
        return std::string(name.sysname) + " " + name.release + " " + name.machine;
    }();
    return text;
}

const std::string& SystemInfo::DeviceModel() {
    static const std::string text = [] {
        auto model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
        return model.empty() ? std::string("Unknown") : model;
    }();
    return text;
}

const std::string& SystemInfo::ProcessorType() {
    static const std::string text = [] {
        std::ifstream in("/proc/cpuinfo");
        std::string line;
        // Only lines that begin with the key count, and the first match is returned, so one
        // processor's name stands for all of them.
        while (std::getline(in, line))
            if (line.rfind("model name", 0) == 0)
                if (auto colon = line.find(':'); colon != std::string::npos) return Trimmed(line.substr(colon + 1));
        // With no such line, the machine architecture from uname serves instead.
        utsname name{};
        return uname(&name) == 0 ? std::string(name.machine) : std::string("Unknown");
    }();
    return text;
}

const std::string& SystemInfo::GraphicsDeviceName() { return CurrentGraphics().Name; }
const std::string& SystemInfo::GraphicsDeviceVersion() { return CurrentGraphics().Version; }
int32_t SystemInfo::GraphicsMemorySize() { return CurrentGraphics().Memory; }

void SystemInfo::SetGraphicsDevice(std::string name, std::string version, int32_t memoryMegabytes) {
    // Changed in place, so references the getters returned earlier show the new texts.
    auto& graphics = CurrentGraphics();
    graphics.Name = std::move(name);
    graphics.Version = std::move(version);
    graphics.Memory = memoryMegabytes;
}

}  // namespace cv
