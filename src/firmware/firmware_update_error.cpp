/*
 * Turns firmware update failures into what a user is shown. A FirmwareUpdateError carries a kind,
 * a message and a separate code text. extractErrorCodeAndMessage maps any stored exception to a
 * numeric code and a detail, reading the code out of the code text for the kinds that have one.
 * standardizedErrorMessage wraps that pair in the translated sentence, and failureText gives the
 * raw what() text for logs.
 */
#include "firmware_update_error.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "firmware_error_texts.h"

namespace vantor {

QString firmwareUpdateErrorKindName(FirmwareUpdateErrorKind kind)
{
    // There is no default label, so the compiler can flag an enumerator added later without a
    // case; a value outside the enumerators falls through to "unknown".
    switch (kind) {
    case FirmwareUpdateErrorKind::missingServerChallengeData:
        return QStringLiteral("missingServerChallengeData");
    case FirmwareUpdateErrorKind::invalidDeviceResponse:
        return QStringLiteral("invalidDeviceResponse");
    case FirmwareUpdateErrorKind::networkError:
        return QStringLiteral("networkError");
    case FirmwareUpdateErrorKind::updateFailed:
        return QStringLiteral("updateFailed");
    case FirmwareUpdateErrorKind::bluetoothNotAvailable:
        return QStringLiteral("bluetoothNotAvailable");
    case FirmwareUpdateErrorKind::cancelled:
        return QStringLiteral("cancelled");
    }
    return QStringLiteral("unknown");
}

// The code text equals the message, so the code is read from the whole message.
FirmwareUpdateError::FirmwareUpdateError(FirmwareUpdateErrorKind kind, const QString &message)
    : FirmwareUpdateError(kind, message, message)
{
}

FirmwareUpdateError::FirmwareUpdateError(FirmwareUpdateErrorKind kind, const QString &message, const QString &codeText)
    : std::runtime_error(QStringLiteral("FirmwareUpdateError(%1): %2").arg(firmwareUpdateErrorKindName(kind), message).toStdString()),
      m_kind(kind), m_message(message), m_codeText(codeText)
{
}

namespace {

// The code a message names: an "RSLT=" value, else an "HTTP" status, else its first number.
int codeFromMessage(const QString &message, int fallback)
{
    static const QRegularExpression result(QStringLiteral("RSLT\\s*=\\s*(\\d+)"));
    static const QRegularExpression http(QStringLiteral("HTTP\\s+(\\d+)"));
    static const QRegularExpression digits(QStringLiteral("(\\d+)"));
    // Patterns are tried in order, and the first match whose number fits an int wins:
    // "Authentication challenge failed (RSLT=7)" gives 7, "HTTP 503 after 2 tries" gives 503, and
    // "timed out" gives the fallback. Only the first match of each pattern is looked at, so a
    // number too large for int moves on to the next pattern.
    for (const QRegularExpression *pattern : {&result, &http, &digits}) {
        const QRegularExpressionMatch match = pattern->match(message);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const int code = match.captured(1).toInt(&ok);
        if (ok)
            return code;
    }
    return fallback;
}

} // namespace

FirmwareErrorCodeAndMessage extractErrorCodeAndMessage(const std::exception_ptr &failure)
{
    try {
        // A null pointer throws nothing and, like any exception that is not a FirmwareUpdateError,
        // ends at the 3998 fallback below.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const FirmwareUpdateError &e) {
        switch (e.kind()) {
        case FirmwareUpdateErrorKind::missingServerChallengeData:
            return {2014, QStringLiteral("Missing server challenge data")};
        case FirmwareUpdateErrorKind::invalidDeviceResponse:
            // The code comes from codeText, but the detail shown is the full message.
            return {codeFromMessage(e.codeText(), 1002), e.message()};
        case FirmwareUpdateErrorKind::networkError:
            return {codeFromMessage(e.codeText(), 1003), e.message()};
        case FirmwareUpdateErrorKind::updateFailed:
            return {codeFromMessage(e.codeText(), 1001), e.message()};
        case FirmwareUpdateErrorKind::bluetoothNotAvailable:
            return {2010, QStringLiteral("Bluetooth not available")};
        case FirmwareUpdateErrorKind::cancelled:
            return {0, QStringLiteral("Cancelled")};
        }
    } catch (...) {
    }
    return {3998, QStringLiteral("Unknown error")};
}

QString standardizedErrorMessage(const std::exception_ptr &failure, const QString &supportContact)
{
    const FirmwareErrorCodeAndMessage extracted = extractErrorCodeAndMessage(failure);
    return QCoreApplication::translate("FirmwareErrors",
                                       "The firmware update was unsuccessful (error code %1): %2. Please try the "
                                       "update again. If errors continue to occur, contact Vantor for support at %3.")
            .arg(extracted.code)
            // Our own words have their translation; a peer's own words stay as they came.
            .arg(translatedFirmwareDetail(extracted.message), supportContact);
}

QString failureText(const std::exception_ptr &failure)
{
    try {
        // A null pointer, or an exception not derived from std::exception, gives the fixed text
        // below.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown failure");
}

} // namespace vantor
