#pragma once

#include <exception>

#include <QString>

#include "errors.h"

namespace vantor {

// The firmware service could not be reached or talked to (no network, name
// lookup, refused connection, time-out, untrusted certificate, redirect to
// another site). cause() says it in words a user can act on.
class FirmwareServiceUnreachable : public PlatformError {
public:
    FirmwareServiceUnreachable(const QString &message, QString cause)
        : PlatformError(message), m_cause(std::move(cause))
    {
    }
    const QString &cause() const { return m_cause; }

private:
    QString m_cause;
};

// The underlying cause of a firmware failure when it lies with the network,
// TLS or the Bluetooth link ("the server's certificate is not trusted", "the
// Bluetooth link was lost"); "" for every other failure.
QString firmwareFailureCause(const std::exception_ptr &failure);

} // namespace vantor
