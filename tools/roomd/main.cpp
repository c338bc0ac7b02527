// roomd: the local room server of the table client's online play.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "RoomServer.h"

namespace {

cv::roomd::RoomServer* g_server = nullptr;

void OnSignal(int) {
    if (g_server) g_server->Stop();
}

void Usage(FILE* out) {
    std::fprintf(out,
                 "Usage: roomd --port N [--bind ADDRESS] [--peer-timeout-ms MS]\n"
                 "\n"
                 "Serves the named rooms of online tables over ENet (UDP).\n"
                 "  --port N              UDP port to listen on (0 picks a free one; the log names it)\n"
                 "  --bind ADDRESS        IPv4 address to bind (default 127.0.0.1, loopback only)\n"
                 "  --peer-timeout-ms MS  drop a member that stops answering after MS milliseconds\n"
                 "  --help                show this text\n");
}

bool ParseNumber(const char* text, unsigned long max, unsigned long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    unsigned long v = std::strtoul(text, &end, 10);
    if (errno != 0 || *end != '\0' || v > max || text[0] == '-') return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    cv::roomd::ServerOptions options;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned long number = 0;
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else if (arg == "--port" && ParseNumber(value, 65535, number)) {
            options.Port = static_cast<uint16_t>(number);
            havePort = true;
            ++i;
        } else if (arg == "--bind" && value) {
            options.BindAddress = value;
            ++i;
        } else if (arg == "--peer-timeout-ms" && ParseNumber(value, 600000, number)) {
            options.PeerTimeoutMs = static_cast<uint32_t>(number);
            ++i;
        } else {
            std::fprintf(stderr, "roomd: bad argument '%s'\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
    }
    if (!havePort) {
        std::fprintf(stderr, "roomd: --port is required\n");
        Usage(stderr);
        return 2;
    }
    cv::roomd::RoomServer server(options);
    if (!server.Start()) return 1;
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    server.Run();
    g_server = nullptr;
    return 0;
}
