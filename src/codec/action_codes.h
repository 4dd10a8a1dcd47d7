#pragma once

#include <QStringList>

namespace vantor {

// A One action as the device stores it: type (0 none, 1 mouse, 2 key), key
// code (USB HID usage) and mouse action index.
struct ActionCodes {
    int actionType = 0;
    int keyCode = 0;
    int mouseAction = 0;

    bool operator==(const ActionCodes &) const = default;
};

// Display names of the mouse actions, by index ("MA").
const QStringList &mouseActionNames();

} // namespace vantor
