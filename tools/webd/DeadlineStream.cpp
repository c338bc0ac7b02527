/*
 * Gives the HTTP library blocking-style reads and writes over non-blocking socket calls. Each call
 * tries the socket first and, when it would block, sleeps in Wait until poll reports it ready or
 * time is up. Reads share one deadline fixed at construction, while each write gets a fresh
 * time-out.
 */
#include "DeadlineStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cv::webd {

namespace {

// For a family other than IPv4 and IPv6, ip becomes empty and port keeps the caller's value.
void Address(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {0};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

std::string PeerAddress(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
    std::string ip;
    int port = 0;
    Address(address, ip, port);
    return ip + ":" + std::to_string(port);
}

bool DeadlineStream::Wait(short events, Clock::time_point until) const {
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        pollfd entry{_fd, events, 0};
        // The cap keeps the cast to int in range; the loop then works out the rest anew, so 90
        // seconds left become a poll of 60000 ms and one of about 30000.
        const int ready = poll(&entry, 1, static_cast<int>(std::min<long long>(left, 1000 * 60)));
        // Errors and hang-ups count as ready too; the recv or send that follows reports them.
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

bool DeadlineStream::is_readable() const { return _consumed < _received.size() || Wait(POLLIN, _deadline); }

bool DeadlineStream::is_writable() const { return Wait(POLLOUT, Clock::now() + _writeTimeout); }

ssize_t DeadlineStream::read(char* ptr, size_t size) {
    // A read never mixes both sources: asked for 100 bytes with 30 left here, it returns 30
    // without touching the socket.
    if (_consumed < _received.size()) {
        const size_t n = std::min(size, _received.size() - _consumed);
        std::memcpy(ptr, _received.data() + _consumed, n);
        _consumed += n;
        return static_cast<ssize_t>(n);
    }
    while (true) {
        const ssize_t n = recv(_fd, ptr, size, MSG_DONTWAIT);
        // Zero, the peer's orderly close, is passed on as it is.
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        if (!Wait(POLLIN, _deadline)) return -1;
    }
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    const auto until = Clock::now() + _writeTimeout;
    while (true) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the process. The count returned may be less than size.
        const ssize_t n = send(_fd, ptr, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        if (!Wait(POLLOUT, until)) return -1;
    }
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getpeername(_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
}

}  // namespace cv::webd
