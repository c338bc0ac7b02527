#pragma once
// One table client as a process of its own: the driver program of tests/e2e/driver, or the
// application itself (`corvana --headless --script -`, made by Client()), which speak the same
// line protocol. Commands go to its standard input, its answers and events are read from its
// standard output, its log goes to a temporary file that a failing test prints. Every wait is
// bounded; the process is ended when the object goes, also when a test fails half-way.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ServerProcess.h"

extern char** environ;

namespace cv::test {

class DriverProcess {
public:
    DriverProcess(std::string name, const std::vector<std::string>& args) : DriverProcess(std::move(name), DriverProgram(), args) {}
    // The application in its script mode, reading the script from standard input.
    static std::unique_ptr<DriverProcess> Client(std::string name, std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--script", "-"});
        return std::unique_ptr<DriverProcess>(new DriverProcess(std::move(name), ClientProgram(), args));
    }

    ~DriverProcess() {
        Stop();
        if (_in >= 0) close(_in);
        if (_out >= 0) close(_out);
        if (!_logPath.empty()) unlink(_logPath.c_str());
    }
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    const std::string& Name() const { return _name; }

    void Send(const std::string& command) {
        std::string line = command + "\n";
        if (write(_in, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            throw std::runtime_error(_name + " does not take commands any more");
    }

    // Where the output stands now: a later wait can look only at what comes after it.
    size_t Mark() {
        Read();
        return _lines.size();
    }

    // The first output line from `since` on that `match` accepts, waiting for it until the
    // time runs out.
    std::optional<std::string> WaitFor(const std::function<bool(const std::string&)>& match, size_t since = 0,
                                       int timeoutMs = 10000) {
        std::optional<std::string> found;
        PollUntil([&] {
            Read();
            for (size_t i = since; i < _lines.size(); ++i)
                if (match(_lines[i])) {
                    found = _lines[i];
                    return true;
                }
            return !Running();
        }, nullptr, timeoutMs);
        return found;
    }
    // A line from `since` on that is `line` exactly.
    bool Saw(const std::string& line, size_t since = 0, int timeoutMs = 10000) {
        return WaitFor([&](const std::string& l) { return l == line; }, since, timeoutMs).has_value();
    }

    // Sends a command and returns its answer: the next line that starts with the command's
    // name (or its error line); empty when no answer came in time.
    std::string Ask(const std::string& command, int timeoutMs = 10000) {
        const std::string name = command.substr(0, command.find(' '));
        const size_t since = Mark();
        Send(command);
        auto answer = WaitFor([&](const std::string& l) {
            return l.rfind(name + " ", 0) == 0 || l == name || l.rfind("error " + name + " ", 0) == 0;
        }, since, timeoutMs);
        return answer.value_or("");
    }
    // Asks again until the answer is `expected` (or the time runs out); the last answer.
    std::string AskUntil(const std::string& command, const std::function<bool(const std::string&)>& expected,
                         int timeoutMs = 10000) {
        std::string answer;
        PollUntil([&] {
            answer = Ask(command, timeoutMs);
            return expected(answer) || !Running();
        }, nullptr, timeoutMs);
        return answer;
    }
    std::string AskUntil(const std::string& command, const std::string& expected, int timeoutMs = 10000) {
        return AskUntil(command, [&](const std::string& a) { return a == expected; }, timeoutMs);
    }

    bool Running() {
        if (_pid <= 0) return false;
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            Ended(status);
            return false;
        }
        return true;
    }
    // How the process ended: its exit code, or 128 + the signal that ended it; none while it runs.
    std::optional<int> ExitCode() const { return _exitCode; }
    // Sends "quit" and waits (bounded) for the process to end; its exit code, or none when it
    // had to be killed.
    std::optional<int> Quit(int timeoutMs = 20000) {
        if (_pid > 0) {
            const std::string quit = "quit\n";
            [[maybe_unused]] auto written = write(_in, quit.data(), quit.size());
            int status = 0;
            if (PollUntil([&] { return waitpid(_pid, &status, WNOHANG) == _pid; }, nullptr, timeoutMs)) Ended(status);
            else Kill();
        }
        return _exitCode;
    }
    // Stops and continues the process (it keeps its state meanwhile).
    void Pause() {
        if (_pid > 0) kill(_pid, SIGSTOP);
    }
    void Resume() {
        if (_pid > 0) kill(_pid, SIGCONT);
    }
    // Ends the process at once, as a crash or a closed window would.
    void Kill() {
        if (_pid <= 0) return;
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        _exitCode.reset();
    }
    // Asks the driver to quit and waits for it, bounded; kills it when it does not.
    void Stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGCONT);
        std::string quit = "quit\n";
        [[maybe_unused]] auto written = write(_in, quit.data(), quit.size());
        int status = 0;
        if (PollUntil([&] { return waitpid(_pid, &status, WNOHANG) == _pid; }, nullptr, 10000)) {
            Ended(status);
        } else {
            Kill();
        }
    }

    // What the process logged so far (its standard error).
    std::string Log() const {
        std::ifstream log(_logPath);
        std::ostringstream out;
        out << log.rdbuf();
        return out.str();
    }

    // Everything the driver printed and logged so far, for a failure message.
    std::string Transcript() {
        Read();
        std::ostringstream out;
        out << "--- " << _name << " output:\n";
        for (const auto& line : _lines) out << line << '\n';
        out << "--- " << _name << " log:\n" << Log();
        return out.str();
    }

private:
    DriverProcess(std::string name, const std::string& program, const std::vector<std::string>& args) : _name(std::move(name)) {
        char pattern[] = "/tmp/cv-driver-log-XXXXXX";
        int log = mkstemp(pattern);
        if (log < 0) throw std::runtime_error("cannot make a log file for " + _name);
        _logPath = pattern;
        int input[2], output[2];
        if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("cannot make pipes for " + _name);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        posix_spawn_file_actions_adddup2(&actions, log, 2);
        for (int fd : {input[0], input[1], output[0], output[1], log}) posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<std::string> all = {program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&_pid, all[0].c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        close(log);
        _in = input[1];
        _out = output[0];
        fcntl(_out, F_SETFL, fcntl(_out, F_GETFL) | O_NONBLOCK);
        // A driver that ended must not end the test with SIGPIPE.
        signal(SIGPIPE, SIG_IGN);
        if (rc != 0) {
            _pid = -1;
            throw std::runtime_error("cannot start the driver " + _name);
        }
    }
    static std::string DriverProgram() {
#ifdef CV_TABLE_DRIVER_PATH
        return CV_TABLE_DRIVER_PATH;
#else
        throw std::runtime_error("the table driver is not built");
#endif
    }
    static std::string ClientProgram() {
#ifdef CV_CLIENT_PATH
        return CV_CLIENT_PATH;
#else
        throw std::runtime_error("the client is not built");
#endif
    }
    void Ended(int status) {
        _pid = -1;
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
    void Read() {
        char buffer[4096];
        while (true) {
            ssize_t n = read(_out, buffer, sizeof buffer);
            if (n <= 0) break;
            _partial.append(buffer, static_cast<size_t>(n));
        }
        for (auto end = _partial.find('\n'); end != std::string::npos; end = _partial.find('\n')) {
            _lines.push_back(_partial.substr(0, end));
            _partial.erase(0, end + 1);
        }
    }

    std::string _name;
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _logPath;
    std::string _partial;
    std::vector<std::string> _lines;
    std::optional<int> _exitCode;
};

}  // namespace cv::test
