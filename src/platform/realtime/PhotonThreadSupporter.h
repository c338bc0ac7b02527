#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace cv {

class RoomClient;

// The background thread of a real-time connection: every 100 ms it asks the room client to
// send its pending acknowledgements, even while the main thread is busy (loading a table).
// It touches nothing else. DisposePhotonThread stops it and waits for it.
class PhotonThreadSupporter {
public:
    static constexpr int IntervalMilliseconds = 100;

    // Starts the thread for the client; with no client the thread ends at once.
    explicit PhotonThreadSupporter(RoomClient* client);
    ~PhotonThreadSupporter();
    PhotonThreadSupporter(const PhotonThreadSupporter&) = delete;
    PhotonThreadSupporter& operator=(const PhotonThreadSupporter&) = delete;

    void DisposePhotonThread();
    void OnApplicationQuit() { DisposePhotonThread(); }
    bool Running() const { return _photonThreadRunning; }
    // How many passes the thread made (for tests).
    int Passes() const { return _passes; }

private:
    void Run(RoomClient* client);

    std::atomic<bool> _photonThreadRunning{false};
    std::atomic<int> _passes{0};
    std::mutex _wakeLock;
    std::condition_variable _wake;
    std::thread _photonThread;
};

}  // namespace cv
