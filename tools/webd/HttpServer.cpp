#include "HttpServer.h"

#include <unistd.h>

#include "DeadlineStream.h"
#include "WebService.h"

namespace cv::webd {

namespace {

// Set by a handler that leaves the rest of its request unread; the worker reads it after the
// answer is out.
thread_local bool CloseRequested = false;

// The library's accept loop hands each new connection to its task queue: here it is passed
// on at once to the connections that wait for a head, so the loop never waits on a client.
class InlineQueue : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

}  // namespace

HttpServer::HttpServer(ConnectionLimits limits)
    : _limits(limits),
      _pending(
          limits.MaxHeadBytes,
          [this](Connection connection, size_t headEnd) {
              _workers->enqueue([this, connection = std::move(connection), headEnd]() mutable {
                  Serve(std::move(connection), headEnd);
              });
          },
          [this](const Connection& connection, const std::string& reason) {
              --_open;
              if (!reason.empty()) LogLine("closed the connection of " + connection.Peer + ": " + reason);
          }) {
    new_task_queue = [] { return new InlineQueue; };
}

HttpServer::~HttpServer() { StopServing(); }

bool HttpServer::StartServing() {
    _workers = std::make_unique<httplib::ThreadPool>(_limits.Workers);
    return _pending.Start();
}

void HttpServer::StopServing() {
    _pending.Stop();
    // The workers finish what they serve; a connection they give back is closed.
    if (_workers) _workers->shutdown();
    _workers.reset();
}

void HttpServer::CloseAfterThisAnswer() { CloseRequested = true; }

bool HttpServer::process_and_close_socket(socket_t sock) {
    Connection connection;
    connection.Fd = sock;
    connection.Peer = PeerAddress(sock);
    if (++_open > _limits.MaxConnections) {
        --_open;
        LogLine("closed the connection of " + connection.Peer + ": more than " + std::to_string(_limits.MaxConnections) +
                " connections are open");
        close(sock);
        return false;
    }
    _pending.AwaitHead(std::move(connection), PendingConnections::Clock::now() + _limits.RequestTimeout);
    return true;
}

void HttpServer::Serve(Connection connection, size_t headEnd) {
    using Clock = PendingConnections::Clock;
    DeadlineStream stream(connection.Fd, std::move(connection.Received), Clock::now() + _limits.RequestTimeout,
                          _limits.WriteTimeout);
    // The library's keep-alive count holds: its last answer says the connection closes.
    const bool last = ++connection.Served >= keep_alive_max_count_;
    bool clientCloses = false;
    CloseRequested = false;
    const bool written = process_request(stream, last, clientCloses, nullptr);
    // A head that was refused before it was read whole leaves nothing to go on from.
    if (!written || last || clientCloses || CloseRequested || stream.Consumed() < headEnd) {
        _pending.Linger(std::move(connection), Clock::now() + _limits.RequestTimeout);
        return;
    }
    connection.Received = stream.Unread();
    _pending.AwaitHead(std::move(connection), Clock::now() + _limits.RequestTimeout);
}

}  // namespace cv::webd
