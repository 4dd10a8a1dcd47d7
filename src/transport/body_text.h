#pragma once

#include <QByteArray>
#include <QString>

namespace vantor {

// Device bodies read "one character per byte" (Latin-1), as the protocol
// defines for validators, filters and log lines.
inline QString bodyAsText(const QByteArray &body) { return QString::fromLatin1(body); }

// True when a body holds control bytes that would garble a log line.
bool isNonTextBody(const QByteArray &body);

} // namespace vantor
