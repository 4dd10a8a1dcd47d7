/*
 * Copies the settings of one model into another through the target's setters, one field at a time.
 * Bluetooth devices and tracers are copied by position. Output devices are copied only for keys
 * the target already holds; keys it lacks are skipped. Keyboard codes are copied key by key.
 */
#include "model_settings_copy.h"

namespace vantor {

void copySettings(const VantorOneModel &from, VantorOneModel &to)
{
    to.setGestureBehavior(from.gestureBehavior());
    to.setBodyPart(from.bodyPart());
    to.setGestureSpeed(from.gestureSpeed());
    to.setGestureSensitivity(from.gestureSensitivity());
    for (const auto &[part, type] : from.motionTypes())
        to.setMotionType(part, type);
    for (int i = 0; i < from.bluetoothDevices().size(); ++i)
        to.setBluetoothDevice(i, from.bluetoothDevices().at(i));
    to.setJackSingleActivation(from.jackSingleActivation());
    to.setJackDoubleActivation(from.jackDoubleActivation());
    to.setJackTripleActivation(from.jackTripleActivation());
    to.setJackShortSwitchDuration(from.jackShortSwitchDuration());
    to.setJackLongSwitchDuration(from.jackLongSwitchDuration());
}

void copySettings(const VantorConnectModel &from, VantorConnectModel &to)
{
    for (int i = 0; i < from.tracers().size(); ++i)
        to.setTracer(i, from.tracers().at(i));
    to.setMouseSensitivity(from.mouseSensitivity());
    to.setScrollSensitivity(from.scrollSensitivity());
    to.setOperatingSystem(from.operatingSystem());
    to.setVolumeLevel(from.volumeLevel());
    to.setFeedbackLed(from.feedbackLed());
    // An output the target has no entry for is not created here.
    for (const QString &key : from.outputDeviceKeys()) {
        if (to.getDeviceActions(key))
            to.setOutputDevice(key, *from.getDeviceActions(key));
    }
    for (auto it = from.keyboardCodes().cbegin(); it != from.keyboardCodes().cend(); ++it)
        to.setKeyboardCodes(it.key(), it.value());
}

} // namespace vantor
