#pragma once

#include <optional>

#include <QByteArray>
#include <QtGlobal>

#include "json.h"

namespace vantor {

// What a device says about a request in its reply's result code "RSLT": no
// code or a code of 0 accepts the request, another integer refuses it with
// that code, any other value (text, a fraction) is malformed.
struct ReplyResult {
    enum class Kind { accepted, refused, malformed };

    Kind kind = Kind::accepted;
    qint64 code = 0; // the refusal's code; 0 otherwise

    bool isAccepted() const { return kind == Kind::accepted; }
    std::optional<qint64> refusalCode() const { return kind == Kind::refused ? std::optional(code) : std::nullopt; }
};

// The result a reply carries; a reply that is not a JSON object carries none.
ReplyResult replyResultOf(const Json &reply);

// The same for a raw reply body, read one character per byte; a body that is
// not JSON carries no result. Never throws.
ReplyResult replyResultOf(const QByteArray &body);

} // namespace vantor
