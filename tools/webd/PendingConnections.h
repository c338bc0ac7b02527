#pragma once
// The connections of webd that wait for something from their client: the head of their next
// request, or (once answered for the last time) the end of what the client still sends. One
// thread watches them all with epoll, so a client that sends its head a byte at a time holds
// a file descriptor and a few bytes here, never a worker: a connection goes to a worker only
// once its request's head is whole. A head that is not whole by its deadline, or grows past
// the limit, closes the connection with a logged reason.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace cv::webd {

class PendingConnections {
public:
    using Clock = std::chrono::steady_clock;

    struct Connection {
        int Fd = -1;
        // The client's address, for the log.
        std::string Peer;
        // Requests answered on it so far.
        size_t Served = 0;
        // Bytes read from the socket and not used yet: the head of the next request (whole
        // when handed on), and any bytes of its body that came with it.
        std::string Received;
    };
    // Called with a connection whose request head is whole (it ends at `headEnd` in
    // Received), on the watching thread or, when the head came with the previous request, in
    // AwaitHead itself; it owns the connection from then on.
    using HeadReady = std::function<void(Connection connection, size_t headEnd)>;
    // Called once a connection is closed, with the reason to log (empty when the client
    // closed it or its last answer is out).
    using Closed = std::function<void(const Connection& connection, const std::string& reason)>;

    PendingConnections(size_t maxHeadBytes, HeadReady ready, Closed closed);
    ~PendingConnections();
    PendingConnections(const PendingConnections&) = delete;
    PendingConnections& operator=(const PendingConnections&) = delete;

    // Starts the watching thread; false (with errno set) when epoll is not available.
    bool Start();
    // Closes every connection it holds and ends the thread; later connections are closed at once.
    void Stop();

    // Waits for the connection's next request head until `deadline`.
    void AwaitHead(Connection connection, Clock::time_point deadline);
    // Closes the connection once the client has stopped sending (or at `deadline`): its side
    // is shut for writing at once, and what still arrives is read and dropped, so that the
    // answer already written is not lost to a reset.
    void Linger(Connection connection, Clock::time_point deadline);

    // Where the head of a request ends in `bytes` (after its empty line), looking from `from`;
    // npos when it is not whole yet.
    static size_t HeadEnd(const std::string& bytes, size_t from = 0);

private:
    enum class Wait { Head, End };
    struct Entry {
        Connection Held;
        Wait For = Wait::Head;
        Clock::time_point Deadline;
    };

    void Add(Connection connection, Wait what, Clock::time_point deadline);
    void Run();
    // Reads what the client sent; false when the connection is done with (handed on or closed).
    bool Read(Entry& entry);
    void Close(Connection& connection, const std::string& reason);

    size_t _maxHeadBytes;
    HeadReady _ready;
    Closed _closed;
    int _epoll = -1;
    int _wake = -1;
    std::mutex _lock;
    bool _stopped = false;
    std::map<int, Entry> _entries;
    std::thread _thread;
};

}  // namespace cv::webd
