#pragma once
// The typed errors of the core. Each carries the message text the callers log or test.
#include <stdexcept>
#include <string>

namespace cv {

// A required argument was null; names the parameter.
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(const std::string& paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), _paramName(paramName) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// An argument had a value the operation refuses.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// An application-level failure, such as a singleton constructed twice.
class ApplicationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object was handed to code that expected another type.
class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An operation that is not allowed in the current state.
class InvalidOperationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UnauthorizedAccessException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UriFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TimeoutException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The error kinds of input and output, of sockets and of the TLS layer; the logger keeps
// them (and time-outs) out of the exception log unless debugging.
class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SocketException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TlsException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NotImplementedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The JSON family: a caller that reads or writes records catches JsonError.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// JSON text that is malformed, or holds a value of the wrong type for its record.
class JsonParseError : public JsonError {
public:
    using JsonError::JsonError;
};

// A record that cannot be written as JSON, such as a text that is not valid UTF-8.
class JsonWriteError : public JsonError {
public:
    using JsonError::JsonError;
};

}  // namespace cv
