#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace vantor {

// Standard Base64 (RFC 4648, padded); nothing when the text is not valid Base64.
std::optional<QByteArray> decodeBase64Strict(const QString &text);

// The bytes as UTF-8; nothing when they hold a malformed sequence.
std::optional<QString> decodeUtf8Strict(const QByteArray &bytes);

} // namespace vantor
