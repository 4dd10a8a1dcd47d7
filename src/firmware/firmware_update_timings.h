#pragma once

#include <chrono>
#include <functional>

#include <QDateTime>

#include "firmware_update_http_client.h"

namespace vantor {

using namespace std::chrono_literals;

// Pauses and limits of the update sequence. The defaults are the product's;
// tests pass shorter ones and their own clock.
struct FirmwareUpdateTimings {
    // Before the server challenge, the authentication challenge and the
    // authentication signature messages.
    std::chrono::milliseconds devicePause = 500ms;
    // Between attempts of the Init message.
    std::chrono::milliseconds initRetryPause = 100ms;
    // Between firmware chunks.
    std::chrono::milliseconds chunkPause = 200ms;
    // How long the server challenge and the authentication stay usable.
    std::chrono::milliseconds challengeLifetime = 240s;
    // How long a single firmware message, or one window of data messages, may
    // wait for the device's answer. The raw exchange has no limit of its own;
    // the device may be slow (flash erase, signature checks), so this is generous.
    std::chrono::milliseconds deviceAnswerLimit = 30s;
    std::chrono::milliseconds windowAnswerLimit = 30s;
    // The service client's connection limits.
    FirmwareHttpTimeouts http;
    // Local time; the TTL checks read it.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
};

} // namespace vantor
