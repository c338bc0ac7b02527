/*
 * Holds connections that wait for a request head or for their client to close, all watched by one
 * thread through epoll. Add registers a connection; Run reads what arrives and either passes it to
 * the ready callback or closes it, also when its deadline passes. One mutex guards the entries and
 * is held during both callbacks, so neither may call back into this object on the same thread.
 */
#include "PendingConnections.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace cv::webd {

namespace {
// How often the deadlines are looked at; a connection may outlive its deadline by this much.
constexpr int TickMs = 50;
}  // namespace

PendingConnections::PendingConnections(size_t maxHeadBytes, HeadReady ready, Closed closed)
    : _maxHeadBytes(maxHeadBytes), _ready(std::move(ready)), _closed(std::move(closed)) {}

PendingConnections::~PendingConnections() {
    Stop();
    if (_wake >= 0) close(_wake);
    if (_epoll >= 0) close(_epoll);
}

bool PendingConnections::Start() {
    _epoll = epoll_create1(EPOLL_CLOEXEC);
    _wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (_epoll < 0 || _wake < 0) return false;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = _wake;
    if (epoll_ctl(_epoll, EPOLL_CTL_ADD, _wake, &event) != 0) return false;
    _thread = std::thread([this] { Run(); });
    return true;
}

// Later calls return at once, so the destructor may follow an explicit Stop. The lock is released
// before the join because Run needs it to see _stopped; holding it would deadlock.
void PendingConnections::Stop() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (_stopped) return;
        _stopped = true;
    }
    if (_thread.joinable()) {
        const uint64_t one = 1;
        // Wakes epoll_wait at once instead of at its next tick.
        [[maybe_unused]] const auto written = write(_wake, &one, sizeof(one));
        _thread.join();
    }
    std::lock_guard<std::mutex> guard(_lock);
    for (auto& [fd, entry] : _entries) Close(entry.Held, {});
    _entries.clear();
}

// Returns the offset just past the empty line: for "GET / HTTP/1.1\r\n\r\n" the match is at 14 and
// the result is 18.
size_t PendingConnections::HeadEnd(const std::string& bytes, size_t from) {
    const size_t at = bytes.find("\r\n\r\n", from);
    return at == std::string::npos ? std::string::npos : at + 4;
}

void PendingConnections::AwaitHead(Connection connection, Clock::time_point deadline) {
    Add(std::move(connection), Wait::Head, deadline);
}

void PendingConnections::Linger(Connection connection, Clock::time_point deadline) {
    // Ends our side but keeps reading: closing a TCP socket with unread input can reset the
    // connection and lose the answer still on its way.
    shutdown(connection.Fd, SHUT_WR);
    // What came after the last request is dropped.
    connection.Received.clear();
    Add(std::move(connection), Wait::End, deadline);
}

void PendingConnections::Add(Connection connection, Wait what, Clock::time_point deadline) {
    std::lock_guard<std::mutex> guard(_lock);
    // A worker may give a connection back after Stop; it is closed here because no thread would
    // watch it.
    if (_stopped) {
        Close(connection, {});
        return;
    }
    if (what == Wait::Head)
        if (const size_t end = HeadEnd(connection.Received); end != std::string::npos) {
            // The next request's head may already have come with the previous one. No new arrival
            // would announce it, so it is handed on without being watched.
            _ready(std::move(connection), end);
            return;
        }
    const int fd = connection.Fd;
    // Edge-triggered: the thread hears of each new arrival once, reads it, and is not woken
    // again by bytes it has already seen.
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    event.data.fd = fd;
    auto& entry = _entries[fd];
    entry = Entry{std::move(connection), what, deadline};
    // Bytes that arrived before this call are still reported, since epoll checks readiness when a
    // descriptor is added.
    if (epoll_ctl(_epoll, EPOLL_CTL_ADD, fd, &event) != 0) {
        Close(entry.Held, "it cannot be watched");
        _entries.erase(fd);
    }
}

void PendingConnections::Run() {
    epoll_event events[64];
    auto lastCheck = Clock::now();
    while (true) {
        const int count = epoll_wait(_epoll, events, 64, TickMs);
        std::lock_guard<std::mutex> guard(_lock);
        if (_stopped) return;
        for (int i = 0; i < count; ++i) {
            auto it = _entries.find(events[i].data.fd);
            // False means that Read has closed the connection or handed it on, so the entry goes
            // without another close.
            if (it != _entries.end() && !Read(it->second)) _entries.erase(it);
        }
        const auto now = Clock::now();
        // Under steady traffic epoll_wait returns far more often than the tick; this keeps the
        // walk over all entries to one per tick.
        if (now - lastCheck < std::chrono::milliseconds(TickMs)) continue;
        lastCheck = now;
        for (auto it = _entries.begin(); it != _entries.end();) {
            if (it->second.Deadline > now) {
                ++it;
                continue;
            }
            // A connection kept open between requests may end quietly; one that began a
            // request, or never sent one, is worth a line.
            const Connection& held = it->second.Held;
            const bool late = it->second.For == Wait::Head && (held.Served == 0 || !held.Received.empty());
            Close(it->second.Held, late ? "its request did not arrive in time" : "");
            it = _entries.erase(it);
        }
    }
}

// Reads until the socket would block, as edge-triggered watching requires: bytes left behind would
// not be announced again.
bool PendingConnections::Read(Entry& entry) {
    Connection& connection = entry.Held;
    char buffer[16 * 1024];
    while (true) {
        const ssize_t n = recv(connection.Fd, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (n <= 0) {
            Close(connection, {});
            return false;
        }
        if (entry.For == Wait::End) continue;
        // The empty line may straddle what came before.
        const size_t from = connection.Received.size() < 3 ? 0 : connection.Received.size() - 3;
        connection.Received.append(buffer, static_cast<size_t>(n));
        // If "GET / HTTP/1.1\r\n\r" (17 bytes) was held and "\n" arrives, the search starts at 14
        // and finds the end at 18.
        if (const size_t end = HeadEnd(connection.Received, from); end != std::string::npos) {
            // Unwatched before it is handed on, so that this thread no longer hears of a socket a
            // worker reads, and a later Add can register it again.
            epoll_ctl(_epoll, EPOLL_CTL_DEL, connection.Fd, nullptr);
            _ready(std::move(connection), end);
            return false;
        }
        if (connection.Received.size() > _maxHeadBytes) {
            Close(connection, "its request head is longer than " + std::to_string(_maxHeadBytes) + " bytes");
            return false;
        }
    }
}

// Called with the lock held. The callback runs even for an empty reason, so the owner can keep its
// count of open connections.
void PendingConnections::Close(Connection& connection, const std::string& reason) {
    // Closing the descriptor also takes it out of the epoll set.
    close(connection.Fd);
    _closed(connection, reason);
    connection.Fd = -1;
}

}  // namespace cv::webd
