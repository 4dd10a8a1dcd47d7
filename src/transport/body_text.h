#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "json.h"

namespace vantor {

// Device bodies read "one character per byte" (Latin-1), as the protocol
// defines for validators, filters and log lines.
inline QString bodyAsText(const QByteArray &body) { return QString::fromLatin1(body); }

// True when a body holds control bytes that would garble a log line.
bool isNonTextBody(const QByteArray &body);

// The body, read one character per byte, parsed as JSON; nothing when it is
// not JSON. Never throws.
std::optional<Json> parseBodyAsJson(const QByteArray &body);

// Integer "RSLT" member of a JSON object body, when there is one.
std::optional<qint64> resultCodeOf(const QByteArray &body);

} // namespace vantor
