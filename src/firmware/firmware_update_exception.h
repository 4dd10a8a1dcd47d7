#pragma once

#include <stdexcept>

#include <QString>

namespace vantor {

// A failure of the firmware service client. what() is the text form:
// "FirmwareUpdateException: " + message.
class FirmwareUpdateException : public std::runtime_error {
public:
    explicit FirmwareUpdateException(const QString &message)
        : std::runtime_error(("FirmwareUpdateException: " + message).toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vantor
