/*
 * Runs a loop on its own thread that calls the client, then sleeps until the interval ends or a
 * stop is requested; the client must outlive that thread.
 */
#include "platform/realtime/PhotonThreadSupporter.h"

#include <chrono>

#include "platform/realtime/RoomClient.h"

namespace cv {

PhotonThreadSupporter::PhotonThreadSupporter(RoomClient* client) {
    _photonThreadRunning = true;
    _photonThread = std::thread([this, client] { Run(client); });
}

PhotonThreadSupporter::~PhotonThreadSupporter() { DisposePhotonThread(); }

void PhotonThreadSupporter::Run(RoomClient* client) {
    if (!client) {
        _photonThreadRunning = false;
        return;
    }
    std::unique_lock lock(_wakeLock);
    while (_photonThreadRunning) {
        // Released during the network call, so a stop request need not wait to set the flag.
        lock.unlock();
        client->SendAcknowledgements();
        ++_passes;
        lock.lock();
        _wake.wait_for(lock, std::chrono::milliseconds(IntervalMilliseconds), [this] { return !_photonThreadRunning; });
    }
}

void PhotonThreadSupporter::DisposePhotonThread() {
    {
        // Keeps the notification from falling between the loop's test and its sleep.
        std::lock_guard lock(_wakeLock);
        _photonThreadRunning = false;
    }
    _wake.notify_all();
    if (_photonThread.joinable()) _photonThread.join();
}

}  // namespace cv
