#pragma once

#include <optional>
#include <string>

#include <QString>

namespace vantor {

// The wire key of a Connect output: "bt1" to "bt3" are "BT0" to "BT2",
// "system" is "SYS"; other device keys have none.
std::optional<std::string> connectWireKey(const QString &deviceKey);

// "T" followed by the tracer's position.
inline std::string tracerWireKey(int index) { return "T" + std::to_string(index); }

} // namespace vantor
