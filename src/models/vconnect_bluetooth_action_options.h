#pragma once

#include <QList>
#include <QString>

#include "gesture_processing.h"
#include "tracer_mode.h"
#include "vconnect_action_switch_input.h"

namespace vantor {

// The inputs the action editor offers for a Bluetooth output action: only
// inputs the tracer can produce in that mode and processing.
class VConnectBluetoothActionOptions {
public:
    static QList<VConnectActionSwitchInput> optionsFor(const QString &actionName, GestureProcessing processing,
                                                       TracerMode mode);
    // "Press & Hold" actions and manual switches act while the movement is held.
    static bool _isMomentaryActionName(const QString &name);
};

} // namespace vantor
