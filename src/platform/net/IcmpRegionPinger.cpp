/*
 * Measures the round trip of one ICMP echo. The constructor reads the address, opens a socket and
 * sends the packet; after that the owner has to poll IsDone, which reads the waiting packets and
 * finishes on the matching reply or once the time limit has passed. The time is taken when a poll
 * finds the reply, so it includes the wait between polls. Failures end through Finish with -1,
 * which is also what Time gives before the end.
 */
#include "platform/net/IcmpRegionPinger.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/icmp6.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>

namespace cv {

namespace {

// The Internet checksum: big-endian 16-bit words are added, the carries folded back in and the
// result inverted. A sum of 0x1F203 folds to 0xF204 and inverts to 0x0DFB. htons puts it in
// network order, ready to be copied into the packet.
uint16_t Checksum(const uint8_t* data, size_t length) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    // An odd last byte counts as the high half of a word whose low half is zero.
    if (length & 1) sum += static_cast<uint32_t>(data[length - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return htons(static_cast<uint16_t>(~sum));
}

// Shared by all pings of the process, so that pings running side by side can tell their replies
// apart; it wraps around after 65535.
std::atomic<uint16_t> g_sequence{1};
constexpr int LimitMs = 5000;

class IcmpPing : public IRegionPing {
public:
    explicit IcmpPing(const std::string& ip) {
        _started = std::chrono::steady_clock::now();
        sockaddr_storage target{};
        socklen_t targetLength = 0;
        auto* v4 = reinterpret_cast<sockaddr_in*>(&target);
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&target);
        if (inet_pton(AF_INET, ip.c_str(), &v4->sin_addr) == 1) {
            v4->sin_family = AF_INET;
            targetLength = sizeof(sockaddr_in);
            _v6 = false;
        } else if (inet_pton(AF_INET6, ip.c_str(), &v6->sin6_addr) == 1) {
            v6->sin6_family = AF_INET6;
            targetLength = sizeof(sockaddr_in6);
            _v6 = true;
        } else {
            // Text that is no numeric address, such as a host name, ends the ping at once; names
            // are not resolved here.
            Finish(-1);
            return;
        }
        const int family = _v6 ? int{AF_INET6} : int{AF_INET};
        const int protocol = _v6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP};
        _socket = socket(family, SOCK_DGRAM | SOCK_NONBLOCK, protocol);
        if (_socket < 0) {
            _socket = socket(family, SOCK_RAW | SOCK_NONBLOCK, protocol);
            // Remembered because a raw socket delivers different data, which IsDone has to unpack
            // and filter.
            _raw = true;
        }
        if (_socket < 0) {
            Finish(-1);
            return;
        }
        _sequence = g_sequence.fetch_add(1);
        uint8_t packet[16] = {0};
        packet[0] = _v6 ? uint8_t{ICMP6_ECHO_REQUEST} : uint8_t{ICMP_ECHO};
        // The low 16 bits of the process id: 70000 becomes 4464.
        _id = static_cast<uint16_t>(getpid() & 0xFFFF);
        packet[4] = static_cast<uint8_t>(_id >> 8);
        packet[5] = static_cast<uint8_t>(_id);
        packet[6] = static_cast<uint8_t>(_sequence >> 8);
        packet[7] = static_cast<uint8_t>(_sequence);
        std::memcpy(packet + 8, "cv-ping!", 8);
        if (!_v6) {
            // The sum must be taken while bytes 2 and 3 are still zero, and after all other bytes
            // are set.
            const uint16_t sum = Checksum(packet, sizeof(packet));
            std::memcpy(packet + 2, &sum, 2);
        }  // the kernel fills in the ICMPv6 checksum
        if (sendto(_socket, packet, sizeof(packet), 0, reinterpret_cast<sockaddr*>(&target), targetLength) < 0)
            Finish(-1);
    }
    ~IcmpPing() override {
        if (_socket >= 0) close(_socket);
    }
    bool IsDone() override {
        if (_done) return true;
        uint8_t buffer[1500];
        while (true) {
            const ssize_t n = recv(_socket, buffer, sizeof(buffer), 0);
            // The socket does not block, so an empty queue ends the loop too; the time limit below
            // then decides.
            if (n <= 0) break;
            const uint8_t* icmp = buffer;
            ssize_t length = n;
            if (_raw && !_v6) {  // a raw IPv4 socket hands over the IP header too
                // The low four bits give the header length in 32-bit words: a first byte of 0x45
                // means 5 * 4 = 20 bytes to skip.
                const size_t header = static_cast<size_t>(buffer[0] & 0x0F) * 4;
                if (static_cast<size_t>(n) < header + 8) continue;
                icmp += header;
                length -= static_cast<ssize_t>(header);
            }
            // The 8-byte echo header plus the 8-byte payload compared below.
            if (length < 16) continue;
            const uint8_t reply = _v6 ? uint8_t{ICMP6_ECHO_REPLY} : uint8_t{ICMP_ECHOREPLY};
            const uint16_t sequence = static_cast<uint16_t>(icmp[6] << 8 | icmp[7]);
            const uint16_t id = static_cast<uint16_t>(icmp[4] << 8 | icmp[5]);
            if (icmp[0] != reply || sequence != _sequence || std::memcmp(icmp + 8, "cv-ping!", 8) != 0) continue;
            // Compared on raw sockets only: those also see replies meant for other processes,
            // while on a datagram socket the kernel may put its own identifier in the packet.
            if (_raw && id != _id) continue;
            const auto elapsed = std::chrono::steady_clock::now() - _started;
            Finish(static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
            return true;
        }
        // Checked after the queue has been read, so a reply that is already waiting still counts
        // when the poll comes late.
        if (std::chrono::steady_clock::now() - _started > std::chrono::milliseconds(LimitMs)) Finish(-1);
        return _done;
    }
    int32_t Time() const override { return _done ? _time : -1; }

private:
    void Finish(int32_t time) {
        _done = true;
        _time = time;
        if (_socket >= 0) {
            close(_socket);
            // Marks the socket as closed, so the destructor does not close the descriptor a second
            // time.
            _socket = -1;
        }
    }

    std::chrono::steady_clock::time_point _started;
    int _socket = -1;
    bool _done = false;
    int32_t _time = -1;
    bool _v6 = false;
    bool _raw = false;
    uint16_t _sequence = 0;
    uint16_t _id = 0;
};

}  // namespace

std::unique_ptr<IRegionPing> IcmpRegionPinger::Ping(const std::string& ip) { return std::make_unique<IcmpPing>(ip); }

}  // namespace cv
