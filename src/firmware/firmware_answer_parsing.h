#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "firmware_headers.h"
#include "firmware_responses.h"
#include "json.h"

namespace vantor {

// Turning the firmware service's answers (status and body) into results.
// Plain functions without any waiting, so that they can be tested and fuzzed
// on their own. Every answer is untrusted: the body must be strict UTF-8 JSON
// nested at most firmware_answer_limits::jsonDepth deep; failures are
// FirmwareUpdateException (the service's own refusals) or TypeError (malformed
// answers), with short texts that quote at most a short excerpt of the body.

// The body as a JSON object; TypeError otherwise.
Json parseServiceJsonObject(QByteArrayView body);

// At most firmware_answer_limits::quotedCharacters characters of the body,
// followed by "..." when cut; malformed UTF-8 and control characters replaced.
QString quotedAnswerExcerpt(QByteArrayView body);

// The seven server challenge values, in their fixed order.
FirmwareHeaders parseServerChallengeAnswer(int status, QByteArrayView body);
AuthAndMetadataResponse parseAuthAndMetadataAnswer(int status, QByteArrayView body);
FirmwareDownloadResponse parseFirmwareDownloadAnswer(int status, QByteArrayView body);

} // namespace vantor
