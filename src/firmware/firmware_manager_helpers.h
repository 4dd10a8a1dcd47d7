#pragma once

// Small helpers shared by the update manager's source files.

#include <optional>

#include <QByteArray>
#include <QString>

#include "errors.h"
#include "firmware_update_error.h"
#include "firmware_update_exception.h"
#include "json.h"
#include "reply_result.h"

namespace vantor::firmware_detail {

// Firmware messages shorter than this are padded with zero bytes.
inline constexpr int kMinimumMessageSize = 32;

inline const QString kNoWritable = QStringLiteral("No connected device or writable characteristic");
inline const QString kNoAnswer = QStringLiteral("The device did not answer in time");
inline const QString kNoInitAnswer = QStringLiteral("The device did not answer the start of the firmware transfer in time");
inline const QString kNoWindowAnswer = QStringLiteral("The device did not acknowledge the firmware data in time");
inline const QString kMtuTooSmall = QStringLiteral("The Bluetooth connection is too small for firmware data messages");

[[noreturn]] inline void throwClosed() { throw StateError(QStringLiteral("Firmware update manager closed")); }

inline FirmwareUpdateError deviceError(const QString &message)
{
    return FirmwareUpdateError(FirmwareUpdateErrorKind::invalidDeviceResponse, message);
}

inline FirmwareUpdateError updateFailed(const QString &message)
{
    return FirmwareUpdateError(FirmwareUpdateErrorKind::updateFailed, message);
}

// The code of a device's refusal; nothing when it did not refuse.
inline std::optional<qint64> refusalCode(const Json &answer) { return replyResultOf(answer).refusalCode(); }

inline std::optional<QString> textMember(const Json &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

inline const Json *objectMember(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? &*it : nullptr;
}

inline bool isValidBase64(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    const QByteArray ascii = text.toLatin1();
    for (const auto options : {QByteArray::Base64Encoding, QByteArray::Base64UrlEncoding}) {
        if (QByteArray::fromBase64Encoding(ascii, options | QByteArray::AbortOnBase64DecodingErrors))
            return true;
    }
    return false;
}

// Decoded bytes of a base64 text; nothing when it is not valid base64.
inline std::optional<QByteArray> decodeBase64(const std::string &text)
{
    auto result = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                 QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

inline std::string toStd(const QString &text) { return text.toStdString(); }

// A failure of the service client as the sequence reports it: prefix plus the
// failure's text form. Its error code may come only from our own words, never
// from the part that quotes the service's answer.
inline FirmwareUpdateError serviceFailure(const QString &prefix, const std::exception_ptr &failure)
{
    QString trusted;
    try {
        std::rethrow_exception(failure);
    } catch (const FirmwareUpdateException &e) {
        trusted = e.trustedText();
    } catch (...) {
    }
    return FirmwareUpdateError(FirmwareUpdateErrorKind::networkError, prefix + failureText(failure), prefix + trusted);
}

// The cancelled failure itself, when that is what failed.
inline bool isCancellation(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FirmwareUpdateError &e) {
        return e.kind() == FirmwareUpdateErrorKind::cancelled;
    } catch (...) {
    }
    return false;
}


} // namespace vantor::firmware_detail
