#pragma once

#include <optional>

#include <QString>

namespace vantor {

// Names of the USB HID keyboard usage ids both device kinds use: "A" to "Z",
// the digits, "Enter", "Escape", "Backspace", "Tab", "Space", "F1" to "F16"
// and the arrows. Nothing for any other code.
std::optional<QString> hidKeyName(qint64 code);

} // namespace vantor
