// webd: the local web service of the table client: the web API and the content host, served
// from a data folder.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "base/ParseUnsigned.h"
#include "WebService.h"

namespace {

// Turns the command line into ServiceOptions, runs the web service on a second thread and ends the
// process on SIGINT or SIGTERM. The main thread parses the arguments, blocks both signals, starts
// the service and then waits for a signal or for the runner to finish. The two threads share the
// service and the atomic flag ended, which the runner sets once Run returns. Blocking must come
// before Start, and Start before the runner. The exit status is 2 for a bad command line, 1 when
// Start fails and 0 otherwise.
void Usage(FILE* out) {
    // A default-constructed options object supplies the limits printed below, so the help follows
    // the defaults in the headers; the body limit prints as 8388608. The arguments must stay in
    // the order of the conversions in the text.
    const cv::webd::ServiceOptions defaults;
    std::fprintf(out,
                 "Usage: webd --port N --data DIR [--bind ADDRESS] [--record FILE] [--request-timeout-ms MS]\n"
                 "\n"
                 "Serves the web API (under /api/) and the content host (under /content/) of the\n"
                 "table client over HTTP, from the data folder DIR:\n"
                 "  DIR/setups/ID.json    setup manifest: GET /api/setups/ID/manifest and, for\n"
                 "                        one-device play, GET /content/api/games/PLATFORM/setups/ID/manifest\n"
                 "  DIR/tables/ID.json    table and party description: GET /api/tables/ID/party/current/manifest;\n"
                 "                        keys it leaves out come from the setup named by its SetupId\n"
                 "  DIR/elements/ID.json  element manifest: GET /api/elements/ID/manifest\n"
                 "  DIR/content/PATH      any other content file: GET /content/PATH\n"
                 "The party-state, element-create, turn, seat, chat and party calls change the\n"
                 "tables in memory (the files stay as they are), so a later GET shows them.\n"
                 "Guests sign in with POST /api/users/registerdemo, then /api/auth with that login.\n"
                 "\n"
                 "  --port N        TCP port to listen on (0 picks a free one; the log names it)\n"
                 "  --data DIR      the data folder (DIR/README.md describes it)\n"
                 "  --bind ADDRESS  address to bind (default 127.0.0.1, loopback only)\n"
                 "  --record FILE   write every request (method, path, body) to FILE, one JSON line each;\n"
                 "                  the values of Password, Token and Cookie keys and parameters are hidden\n"
                 "  --request-timeout-ms MS\n"
                 "                  a request's head, and then its body, must each arrive within MS\n"
                 "                  milliseconds (default %lld), or the connection is closed\n"
                 "  --help          show this text\n"
                 "\n"
                 "Limits: a request body of at most %zu bytes however it arrives (whole, in chunks or\n"
                 "compressed; 413 past it); a request head of at most %zu bytes; %zu workers and at most\n"
                 "%zu open connections, a connection given a worker only once its request's head is whole;\n"
                 "a chat line (a message, a guest's display name) of at most %zu bytes (400 past it), and\n"
                 "the latest %zu chat entries kept per table.\n",
                 static_cast<long long>(defaults.Connections.RequestTimeout.count()), defaults.MaxBodyBytes,
                 defaults.Connections.MaxHeadBytes, defaults.Connections.Workers, defaults.Connections.MaxConnections,
                 cv::webd::WebApi::MaxChatLineBytes, cv::webd::WebApi::MaxChatEntries);
}

}  // namespace

int main(int argc, char** argv) {
    cv::webd::ServiceOptions options;
    // Port 0 is a valid request and also the default, so the number alone cannot tell whether
    // --port was given.
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The next argument is taken as it stands, even when it looks like an option: "--data
        // --bind" names a folder called "--bind". Each branch that uses it skips it with its own
        // ++i.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned long number = 0;
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else if (arg == "--port" && cv::ParseUnsigned(value, 65535, number)) {
            options.Port = static_cast<uint16_t>(number);
            havePort = true;
            ++i;
        } else if (arg == "--data" && value) {
            options.Data = value;
            ++i;
        } else if (arg == "--bind" && value) {
            options.BindAddress = value;
            ++i;
        } else if (arg == "--record" && value) {
            options.RecordPath = value;
            // A repeated option overwrites the earlier one, so the last wins.
            ++i;
        } else if (arg == "--request-timeout-ms" && cv::ParseUnsigned(value, 600000, number) && number >= 1) {
            options.Connections.RequestTimeout = std::chrono::milliseconds(number);
            ++i;
        } else {
            // A known option with an unusable value also ends up here, because its condition fails
            // as a whole: "--request-timeout-ms 0" is reported as bad argument
            // '--request-timeout-ms', without the value.
            std::fprintf(stderr, "webd: bad argument '%s'\n", cv::webd::Printable(arg).c_str());
            Usage(stderr);
            return 2;
        }
    }
    // An empty --data value counts as a missing one.
    if (!havePort || options.Data.empty()) {
        std::fprintf(stderr, "webd: --port and --data are required\n");
        Usage(stderr);
        return 2;
    }

    // The signals are taken here, by sigtimedwait: stopping the server is not safe inside a
    // signal handler. Blocked before the server starts its workers, which inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // A signal that arrives while Start is still working stays pending, and the first sigtimedwait
    // below picks it up.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    cv::webd::WebService service(options);
    if (!service.Start()) return 1;
    // Polled in place of a join, which has no time limit.
    std::atomic<bool> ended{false};
    std::thread runner([&] {
        service.Run();
        ended = true;
    });
    const timespec tick{0, 50 * 1000 * 1000};
    // sigtimedwait returns the signal's number, or -1 when the 50 ms tick passes without one. The
    // tick lets the loop notice a runner that ended by itself.
    while (!ended && sigtimedwait(&signals, nullptr, &tick) < 0) {
    }
    service.Stop();
    // A client that keeps its connection open would hold the server's workers until their
    // keep-alive time runs out; nothing is kept on disk, so the process may end without them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (!ended && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!ended) {
        // Returning from main here would destroy a thread that is still joinable, which calls
        // std::terminate. _Exit runs no destructors and need not flush stdio; LogLine and Record
        // flush after each line.
        cv::webd::LogLine("stopped; open connections closed");
        std::_Exit(0);
    }
    // The runner uses service and ended by reference, so it must be finished before main's locals
    // go.
    runner.join();
    return 0;
}
