#pragma once

#include <exception>
#include <stdexcept>

#include <QString>

namespace vantor {

// Kinds of firmware update failure, in their fixed order.
enum class FirmwareUpdateErrorKind {
    missingServerChallengeData,
    invalidDeviceResponse,
    networkError,
    updateFailed,
    bluetoothNotAvailable,
    cancelled,
};

QString firmwareUpdateErrorKindName(FirmwareUpdateErrorKind kind);

// A failure of the update sequence. what() is the text form:
// "FirmwareUpdateError(" + kind name + "): " + message. The error code a user
// sees is read from codeText(): the message, or, when the message quotes
// something from outside (a service answer), only the part that is ours.
class FirmwareUpdateError : public std::runtime_error {
public:
    FirmwareUpdateError(FirmwareUpdateErrorKind kind, const QString &message = {});
    FirmwareUpdateError(FirmwareUpdateErrorKind kind, const QString &message, const QString &codeText);

    FirmwareUpdateErrorKind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    const QString &codeText() const { return m_codeText; }

    // The constant failures (empty message).
    static FirmwareUpdateError missingServerChallengeData() { return {FirmwareUpdateErrorKind::missingServerChallengeData}; }
    static FirmwareUpdateError bluetoothNotAvailable() { return {FirmwareUpdateErrorKind::bluetoothNotAvailable}; }
    static FirmwareUpdateError cancelled() { return {FirmwareUpdateErrorKind::cancelled}; }

private:
    FirmwareUpdateErrorKind m_kind;
    QString m_message;
    QString m_codeText;
};

// The code and message a user sees for a failure.
struct FirmwareErrorCodeAndMessage {
    int code = 0;
    QString message;
};

FirmwareErrorCodeAndMessage extractErrorCodeAndMessage(const std::exception_ptr &failure);

// "The firmware update was unsuccessful (error code N): message. Please try ...
// contact Vantor for support at <contact>."
QString standardizedErrorMessage(const std::exception_ptr &failure, const QString &supportContact);

// The text form of any failure (what() of standard exceptions).
QString failureText(const std::exception_ptr &failure);

} // namespace vantor
