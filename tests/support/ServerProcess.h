#pragma once
// Starts one of our server tools (tools/roomd, tools/webd) as a process of its own for a test,
// waits until its log names the loopback port it listens on, and stops it at the end (also
// when the test fails). Its log goes to a temporary file that the test can read.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace cv::test {

// Calls `step` until `done` is true or the time runs out; true when done. Polls every
// millisecond or two: the waits are bounded, never fixed sleeps.
inline bool PollUntil(const std::function<bool()>& done, const std::function<void()>& step = nullptr,
                      int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        if (step) step();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class ServerProcess {
public:
    // `args` follow the program path; the tool must log "listening on 127.0.0.1:PORT".
    ServerProcess(const std::string& program, const std::vector<std::string>& args) : _name(program) {
        char pattern[] = "/tmp/cv-server-log-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd < 0) throw std::runtime_error("cannot make a log file for " + _name);
        _logPath = pattern;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fd, 1);
        posix_spawn_file_actions_adddup2(&actions, fd, 2);
        std::vector<std::string> all = {program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fd);
        if (rc != 0) {
            _pid = -1;
            unlink(_logPath.c_str());
            throw std::runtime_error("cannot start " + _name);
        }
        const std::string marker = "listening on 127.0.0.1:";
        bool ready = PollUntil([&] {
            std::string log = Log();
            auto at = log.find(marker);
            if (at == std::string::npos) return !Running();
            auto end = log.find('\n', at);
            if (end == std::string::npos) return false;
            _port = static_cast<uint16_t>(std::stoi(log.substr(at + marker.size(), end - at - marker.size())));
            return true;
        }, nullptr, 10000);
        if (!ready || _port == 0) {
            std::string log = Log();
            Stop();
            unlink(_logPath.c_str());
            throw std::runtime_error(_name + " did not start: " + log);
        }
    }
    ~ServerProcess() {
        Stop();
        if (!_logPath.empty()) unlink(_logPath.c_str());
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    uint16_t Port() const { return _port; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(_port); }
    std::string Log() const {
        std::ifstream in(_logPath);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Whether the server process still runs.
    bool Running() {
        if (_pid <= 0) return false;
        int status = 0;
        pid_t r = waitpid(_pid, &status, WNOHANG);
        if (r == _pid) {
            _pid = -1;
            _exitStatus = status;
            return false;
        }
        return true;
    }
    // Stops the server (this process only) and waits for it, bounded.
    void Stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        int status = 0;
        bool ended = PollUntil([&] { return waitpid(_pid, &status, WNOHANG) == _pid; }, nullptr, 3000);
        if (!ended) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &status, 0);
        }
        _pid = -1;
        _exitStatus = status;
    }
    // How the process ended, as waitpid tells it; none while it runs.
    std::optional<int> ExitStatus() const { return _exitStatus; }

private:
    std::string _name;
    pid_t _pid = -1;
    std::optional<int> _exitStatus;
    uint16_t _port = 0;
    std::string _logPath;
};

}  // namespace cv::test
