#pragma once

#include <stdexcept>

#include <QString>

namespace vantor {

// A failure of the firmware service client. what() is the text form:
// "FirmwareUpdateException: " + message. A part of the message that quotes the
// service's answer is kept apart, so that nothing taken from outside can pass
// for one of our own texts (error codes are read from trustedText() only).
class FirmwareUpdateException : public std::runtime_error {
public:
    explicit FirmwareUpdateException(const QString &message, const QString &quotedAnswer = {})
        : std::runtime_error((QStringLiteral("FirmwareUpdateException: ") + message + quotedAnswer).toStdString()),
          m_message(message), m_quotedAnswer(quotedAnswer)
    {
    }
    QString message() const { return m_message + m_quotedAnswer; }
    // The text form without the quoted answer.
    QString trustedText() const { return QStringLiteral("FirmwareUpdateException: ") + m_message; }

private:
    QString m_message;
    QString m_quotedAnswer;
};

} // namespace vantor
