#pragma once
// One request's connection as cpp-httplib reads and writes it: first the bytes already
// received (the request's whole head, and what came with it), then the socket, never a byte
// past what the server asks for, so that what it leaves is the start of the next request.
// Every read ends at the request's deadline, however the bytes trickle in; a write waits for
// the socket at most the write time-out.
#include <httplib.h>

#include <chrono>
#include <string>

namespace cv::webd {

class DeadlineStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    DeadlineStream(int fd, std::string received, Clock::time_point deadline, std::chrono::milliseconds writeTimeout)
        : _fd(fd), _received(std::move(received)), _deadline(deadline), _writeTimeout(writeTimeout) {}

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return _fd; }

    // How much of the received bytes the server has read, and the rest of them.
    size_t Consumed() const { return _consumed; }
    std::string Unread() const { return _received.substr(_consumed); }

private:
    // Waits until the socket has `events` (poll's) or the time runs out.
    bool Wait(short events, Clock::time_point until) const;

    int _fd;
    std::string _received;
    size_t _consumed = 0;
    Clock::time_point _deadline;
    std::chrono::milliseconds _writeTimeout;
};

// The address and port of the socket's peer ("127.0.0.1:40312"); empty when unknown.
std::string PeerAddress(int fd);

}  // namespace cv::webd
