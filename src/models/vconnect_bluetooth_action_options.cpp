/*
 * Chooses which switch inputs the action editor lists for a Bluetooth output action. The choice
 * depends on the tracer mode, the gesture processing and whether the action name marks a momentary
 * action. Momentary actions only ever get hold inputs: the four tilt holds, or the discrete hold
 * under press-hold processing.
 */
#include "vconnect_bluetooth_action_options.h"

namespace vantor {

namespace {

using Input = VConnectActionSwitchInput;

// The look holds are never offered, although the compatibility rules accept them.
QList<Input> tiltHolds()
{
    return {Input::xPosMomentaryAction, Input::xNegMomentaryAction, Input::yPosMomentaryAction,
            Input::yNegMomentaryAction};
}

// The tilt holds come first, then the single, double and triple gestures for all six directions:
// 22 inputs in all.
QList<Input> axisGestures()
{
    QList<Input> inputs = tiltHolds();
    inputs += {Input::xPosSingleAction, Input::xNegSingleAction, Input::yPosSingleAction, Input::yNegSingleAction,
               Input::zPosSingleAction, Input::zNegSingleAction};
    inputs += {Input::xPosDoubleAction, Input::xNegDoubleAction, Input::yPosDoubleAction, Input::yNegDoubleAction,
               Input::zPosDoubleAction, Input::zNegDoubleAction};
    inputs += {Input::xPosTripleAction, Input::xNegTripleAction, Input::yPosTripleAction, Input::yNegTripleAction,
               Input::zPosTripleAction, Input::zNegTripleAction};
    return inputs;
}

} // namespace

QList<VConnectActionSwitchInput> VConnectBluetoothActionOptions::optionsFor(const QString &actionName,
                                                                          GestureProcessing processing,
                                                                          TracerMode mode)
{
    // Example: "Mouse Left Press & Hold" in proportionalAndGesture mode still gets only the tilt
    // holds, even with multi processing.
    const bool momentary = _isMomentaryActionName(actionName);
    switch (mode.value()) {
    case TracerMode::off:
    case TracerMode::bodyReference:
        return {};
    case TracerMode::proportionalAndGesture:
        // The axis gestures other than the holds need multi-gesture processing.
        return momentary || processing != GestureProcessing::multi ? tiltHolds() : axisGestures();
    case TracerMode::proportional:
        return tiltHolds();
    case TracerMode::gesture:
        // A momentary action in gesture mode needs press-hold processing; with simple or multi
        // processing it gets no input at all.
        if (momentary) {
            if (processing == GestureProcessing::pressHold)
                return {Input::discreteMomentaryAction};
            return {};
        }
        switch (processing.value()) {
        case GestureProcessing::simple: return {Input::discreteSingleAction};
        case GestureProcessing::multi:
            return {Input::discreteSingleAction, Input::discreteDoubleAction, Input::discreteTripleAction};
        case GestureProcessing::pressHold: return {};
        }
        return {};
    }
    return {};
}

bool VConnectBluetoothActionOptions::_isMomentaryActionName(const QString &name)
{
    // Case-sensitive: "Press & Hold" may appear anywhere in the name, but "Manual Switch" must
    // start it, so "Toggle Switch 1" and "Switch 1" are not momentary.
    return name.contains(QLatin1String("Press & Hold")) || name.startsWith(QLatin1String("Manual Switch"));
}

} // namespace vantor
