#pragma once
// cpp-httplib's server with the connections of webd served so that slow clients cannot stop
// it answering the others. The library gives each connection a worker from accept on, and
// bounds only each read, so clients that send their heads a byte at a time held every worker
// for as long as they kept sending. Here a connection waits for each request's head off the
// workers (PendingConnections); a fixed pool of workers serves whole heads, and a request's
// head and its body must each arrive within the request time-out. The library's routing,
// parsing and keep-alive settings (count) serve as they are.
#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <memory>

#include "ConnectionLimits.h"
#include "PendingConnections.h"

namespace cv::webd {

class HttpServer : public httplib::Server {
public:
    explicit HttpServer(ConnectionLimits limits);
    ~HttpServer() override;

    // Starts the watching thread and the workers; false when they cannot start.
    bool StartServing();
    // After the accept loop has ended (stop()): closes the connections that wait and lets the
    // workers finish the requests they serve.
    void StopServing();

    // From a handler: the connection closes once this answer is out, because the rest of its
    // request was left unread.
    static void CloseAfterThisAnswer();

private:
    using Connection = PendingConnections::Connection;

    // Called by the library's accept loop for each new connection.
    bool process_and_close_socket(socket_t sock) override;
    // Serves the request whose head ends at `headEnd`, on a worker.
    void Serve(Connection connection, size_t headEnd);

    ConnectionLimits _limits;
    std::atomic<size_t> _open{0};
    PendingConnections _pending;
    std::unique_ptr<httplib::ThreadPool> _workers;
};

}  // namespace cv::webd
