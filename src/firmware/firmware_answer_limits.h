#pragma once

#include <QtGlobal>

namespace vantor {

// Bounds on what the firmware service may send. An answer beyond them is a
// failure of its step, not something to hold or parse.
namespace firmware_answer_limits {
// The server challenge: seven short texts.
inline constexpr qint64 serverChallengeBytes = 64 * 1024;
// The authentication answer: a signature and the release catalogue.
inline constexpr qint64 authAndMetadataBytes = 4 * 1024 * 1024;
// The encrypted image as base64 chunks: the largest image is well under 8 MB,
// which its base64 form and the chunk members take to about 11 MB.
inline constexpr qint64 firmwareDownloadBytes = 32 * 1024 * 1024;
// Nesting of any answer's JSON; real answers stay below 5.
inline constexpr int jsonDepth = 64;
// Characters of an answer quoted in a failure text.
inline constexpr qsizetype quotedCharacters = 200;
} // namespace firmware_answer_limits

} // namespace vantor
