#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "json.h"

namespace vantor {

// Sends one JSON settings request and returns the reply object, or nothing when
// the reply is not a JSON object. Transport errors propagate unchanged.
class BleRequestSender {
public:
    virtual ~BleRequestSender() = default;
    virtual QCoro::Task<std::optional<Json>> sendJsonRequest(Json request, std::optional<int> designator = std::nullopt) = 0;
};

} // namespace vantor
