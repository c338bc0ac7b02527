#pragma once
#include <string>

namespace cv {

// The region of the real-time room service named by a server address: the host label that
// begins with "app-" followed by the region code, as in app-usw.rooms.example.net. An address
// without such a label, or with an unknown code, gives "eu".
class ServerRegion {
public:
    static constexpr const char* Default = "eu";
    static std::string FromAddress(const std::string& url);
};

}  // namespace cv
