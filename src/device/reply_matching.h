#pragma once

#include <QByteArray>

#include "json.h"

namespace vantor {

// Whether a settings reply answers the request it arrived for. Replies come
// without any reference to their request, so a late reply (after a re-send),
// a repeated one, or a value another client read from the notify
// characteristic would otherwise be taken as the answer to the next request.
//
// A reply answers when it holds "RSLT" (a write's result or an error), or
// what the request reads: for a read of a group ("G": "?") the group, for a
// read of items ("G": {"K": "?"}) the group with one of those items. A write
// is answered only by "RSLT", which every write reply carries.
bool replyAnswersRequest(const Json &request, const Json &reply);

// The same for a raw reply body. A body that is not a JSON object is let
// through: what to make of it is the repository's decision.
bool replyBodyAnswersRequest(const Json &request, const QByteArray &body);

} // namespace vantor
