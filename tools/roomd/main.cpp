// roomd: the local room server of the table client's online play.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/ParseUnsigned.h"
#include "RoomServer.h"

namespace {

// The server that the signal handler stops, since a handler receives nothing but the signal's
// number. It is set only from a successful Start() until Run() returns.
cv::roomd::RoomServer* g_server = nullptr;

// Stop() only stores to an atomic flag, so the handler does no cleanup itself: Run() returns and
// main goes on to its normal end, which destroys the server.
void OnSignal(int) {
    if (g_server) g_server->Stop();
}

// The defaults in this text are typed by hand, so a default changed in ServerOptions must be
// changed here too: 131072, for instance, is the 128 * 1024 of RoomMemberPropertiesBytes.
void Usage(FILE* out) {
    std::fprintf(out,
                 "Usage: roomd --port N [--bind ADDRESS] [--peer-timeout-ms MS] [--max-message-bytes N]\n"
                 "             [--packets-per-second N] [--burst-packets N] [--room-properties-bytes N]\n"
                 "             [--incoming-bandwidth N] [--outgoing-bandwidth N] [--socket-buffer-bytes N]\n"
                 "             [--auth-url URL] [--auth-timeout-ms MS]\n"
                 "\n"
                 "Serves the named rooms of online tables over ENet (UDP).\n"
                 "  --port N              UDP port to listen on (0 picks a free one; the log names it)\n"
                 "  --bind ADDRESS        IPv4 address to bind (default 127.0.0.1, loopback only)\n"
                 "  --peer-timeout-ms MS  drop a member that stops answering after MS milliseconds (default 10000)\n"
                 "  --max-message-bytes N largest packet received or relayed (default 262144)\n"
                 "  --packets-per-second N, --burst-packets N\n"
                 "                        drop a member that sends faster (default 200 a second, bursts of 600;\n"
                 "                        0 switches the limit off)\n"
                 "  --room-properties-bytes N\n"
                 "                        what all members of a room may hold in properties (default 131072)\n"
                 "  --incoming-bandwidth N, --outgoing-bandwidth N\n"
                 "                        ENet's bandwidth limits in bytes a second (default 0: unlimited)\n"
                 "  --socket-buffer-bytes N\n"
                 "                        UDP receive and send buffers (default 4194304)\n"
                 "  --auth-url URL        the web service's current-user call: a member joins only with a session\n"
                 "                        token it accepts, and the member's \"id\" is the user id it answers\n"
                 "                        (without it members are not authenticated)\n"
                 "  --auth-timeout-ms MS  how long that check may take (default 5000)\n"
                 "  --help                show this text\n");
}

}  // namespace

int main(int argc, char** argv) {
    cv::roomd::ServerOptions options;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Null when the flag is the last argument. A branch that takes a value steps i once more,
        // so "--port 5000 --bind ..." is read at i = 1 and then at i = 3.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned long number = 0;
        if (arg == "--help" || arg == "-h") {
            // Help needs no --port, but a bad argument in front of it has already ended the
            // program with 2.
            Usage(stdout);
            return 0;
        } else if (arg == "--port" && cv::ParseUnsigned(value, 65535, number)) {
            options.Port = static_cast<uint16_t>(number);
            havePort = true;
            ++i;
        } else if (arg == "--bind" && value) {
            options.BindAddress = value;
            ++i;
        } else if (arg == "--peer-timeout-ms" && cv::ParseUnsigned(value, 600000, number)) {
            options.PeerTimeoutMs = static_cast<uint32_t>(number);
            ++i;
        } else if (arg == "--max-message-bytes" && cv::ParseUnsigned(value, cv::room::MaxPacketSize, number) && number >= 1024) {
            // A number below 1024 fails the condition and falls to the last branch:
            // "--max-message-bytes 512" ends as a bad argument and is not raised to the minimum.
            options.MaxMessageBytes = number;
            ++i;
        } else if (arg == "--packets-per-second" && cv::ParseUnsigned(value, 1000000, number)) {
            options.PacketsPerSecond = static_cast<uint32_t>(number);
            ++i;
        } else if (arg == "--burst-packets" && cv::ParseUnsigned(value, 1000000, number) && number >= 1) {
            // Zero is refused here, while --packets-per-second accepts it to switch the limit off.
            options.BurstPackets = static_cast<uint32_t>(number);
            ++i;
        } else if (arg == "--room-properties-bytes" && cv::ParseUnsigned(value, cv::room::MaxPacketSize, number)) {
            options.RoomMemberPropertiesBytes = number;
            ++i;
        } else if (arg == "--incoming-bandwidth" && cv::ParseUnsigned(value, UINT32_MAX, number)) {
            options.IncomingBandwidth = static_cast<uint32_t>(number);
            ++i;
        } else if (arg == "--outgoing-bandwidth" && cv::ParseUnsigned(value, UINT32_MAX, number)) {
            options.OutgoingBandwidth = static_cast<uint32_t>(number);
            ++i;
        } else if (arg == "--auth-url" && value && (std::strncmp(value, "http://", 7) == 0 ||
                                                     std::strncmp(value, "https://", 8) == 0)) {
            // An empty value matches neither prefix and is refused, so a blank setting ends the
            // program instead of starting a server without authentication.
            options.AuthUrl = value;
            ++i;
        } else if (arg == "--auth-timeout-ms" && cv::ParseUnsigned(value, 600000, number) && number >= 1) {
            options.AuthTimeoutMs = static_cast<uint32_t>(number);
            ++i;
        } else if (arg == "--socket-buffer-bytes" && cv::ParseUnsigned(value, 64u << 20, number)) {
            // The bound, 64u << 20, is 67108864, which fits an int.
            options.SocketBufferBytes = static_cast<int>(number);
            ++i;
        } else {
            // The flag is named even when its value was at fault.
            std::fprintf(stderr, "roomd: bad argument '%s'\n", cv::roomd::Printable(arg).c_str());
            Usage(stderr);
            return 2;
        }
    }
    // A flag of its own, because port 0 is a valid choice and the options already hold a default
    // port.
    if (!havePort) {
        std::fprintf(stderr, "roomd: --port is required\n");
        Usage(stderr);
        return 2;
    }
    cv::roomd::RoomServer server(options);
    // Exit code 1 means the server could not start; 2 is kept for wrong arguments.
    if (!server.Start()) return 1;
    // Set before the handlers are installed, so that the first signal they catch already finds the
    // server.
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    server.Run();
    // The handlers stay installed, so the pointer is cleared before the server is destroyed; a
    // later signal then does nothing.
    g_server = nullptr;
    return 0;
}
