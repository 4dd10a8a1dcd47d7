#pragma once

#include <stdexcept>
#include <string>

#include <QString>

#include "bluetooth_problem.h"

namespace vantor {

// Base of every error the device link raises. The message is the user-facing text.
class VantorError : public std::runtime_error {
public:
    explicit VantorError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A caller passed something that cannot be sent or parsed.
class ArgumentError : public VantorError {
public:
    using VantorError::VantorError;
};

// The link is not in a state that allows the operation.
class StateError : public VantorError {
public:
    using VantorError::VantorError;
};

// No reply came in time.
class TimeoutError : public VantorError {
public:
    using VantorError::VantorError;
};

// The device answered with a non-zero result code.
class DeviceError : public VantorError {
public:
    DeviceError(const QString &message, int code) : VantorError(message), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

// A reply member had a JSON type other than the one the protocol calls for.
class TypeError : public VantorError {
public:
    using VantorError::VantorError;
};

// A platform (BLE central) operation failed; `problem` says whether Bluetooth
// as a whole is unusable and why.
class PlatformError : public VantorError {
public:
    explicit PlatformError(const QString &message, BluetoothProblem problem = BluetoothProblem::other)
        : VantorError(message), m_problem(problem)
    {
    }
    BluetoothProblem problem() const { return m_problem; }

private:
    BluetoothProblem m_problem;
};

} // namespace vantor
