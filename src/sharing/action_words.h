#pragma once

#include <optional>

#include <QString>

#include "setup_sheet.h"

namespace vantor {

// What an action does, in words: "types the letter Z", "presses the Enter
// key", "moves the mouse pointer", "does nothing". A keyboard switch output
// of the Connect types its key. Names without words of their own are quoted
// as the app shows them.
QString actionInWords(const QString &actionName, const NameText &nameText,
                      const std::optional<QString> &keyboardKey = std::nullopt);

} // namespace vantor
