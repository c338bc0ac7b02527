#pragma once
// What the device tells of itself: its operating system, model and processor, read once
// from the system, and its graphics device as the render back end reports it ("Null
// Device" with no memory while nothing is drawn). Main thread only.
#include <cstdint>
#include <string>

namespace cv {

class SystemInfo {
public:
    static const std::string& OperatingSystem();
    static const std::string& DeviceModel();
    static const std::string& ProcessorType();
    static const std::string& GraphicsDeviceName();
    static const std::string& GraphicsDeviceVersion();
    // Megabytes; 0 when unknown.
    static int32_t GraphicsMemorySize();
    static void SetGraphicsDevice(std::string name, std::string version, int32_t memoryMegabytes);
};

}  // namespace cv
