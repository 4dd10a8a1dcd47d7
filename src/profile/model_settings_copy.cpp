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
    to.bluetoothDevices() = from.bluetoothDevices();
    to.setJackSingleActivation(from.jackSingleActivation());
    to.setJackDoubleActivation(from.jackDoubleActivation());
    to.setJackTripleActivation(from.jackTripleActivation());
    to.setJackShortSwitchDuration(from.jackShortSwitchDuration());
    to.setJackLongSwitchDuration(from.jackLongSwitchDuration());
}

void copySettings(const VantorConnectModel &from, VantorConnectModel &to)
{
    to.tracers() = from.tracers();
    to.setMouseSensitivity(from.mouseSensitivity());
    to.setScrollSensitivity(from.scrollSensitivity());
    to.setOperatingSystem(from.operatingSystem());
    to.setVolumeLevel(from.volumeLevel());
    to.setFeedbackLed(from.feedbackLed());
    for (const QString &key : from.outputDeviceKeys()) {
        if (OutputDeviceConfig *output = to.getDeviceActions(key))
            *output = *from.getDeviceActions(key);
    }
    to.keyboardCodes() = from.keyboardCodes();
}

} // namespace vantor
