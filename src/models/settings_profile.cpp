/*
 * Builds a JSON settings profile from a One or a Connect model. Both profiles start with a shared
 * header giving format, version and kind, followed by a device section and then each model's own
 * sections. Enum settings are written as display names or fixed status words, and absent optionals
 * as default Json values. Numbers, durations and dead zones go out unchanged. The Connect profile
 * also carries the raw keyboard codes for each output and, for each action, its counter alongside
 * a hold-time name and an active flag taken from the model.
 */
#include "settings_profile.h"

#include "vconnect_counter_value.h"

namespace vantor {

namespace {

// QString::toStdString gives UTF-8, so non-ASCII names keep their characters.
Json text(const QString &value) { return value.toStdString(); }

// An absent value becomes a default-constructed Json, so the key is still written.
Json optionalText(const std::optional<QString> &value) { return value ? text(*value) : Json(); }

// Keeps the order of the list; an empty list gives an empty array.
Json reals(const QList<double> &values)
{
    Json list = Json::array();
    for (double v : values)
        list.push_back(v);
    return list;
}

// Fixed status words for the profile, kept separate from any display text.
const char *statusName(ConnectionStatus status)
{
    switch (status) {
    case ConnectionStatus::connected: return "connected";
    case ConnectionStatus::paired: return "paired";
    case ConnectionStatus::notPaired: return "notPaired";
    case ConnectionStatus::unplugged: return "unplugged";
    }
    // Reached only for a value outside the enum.
    return "notPaired";
}

// The table lookup relies on BodyPart indexes 0 to 11 matching these twelve names in order; "auto"
// is index 0.
const char *bodyPartName(BodyPart part)
{
    static const char *const names[] = {"auto", "head", "eyebrow", "cheek", "jaw", "shoulder",
                                        "elbow", "hand", "finger", "knee", "foot", "other"};
    return names[part.index()];
}

// Every profile starts with these three keys; kind tells the two device types apart.
Json header(const char *kind)
{
    Json profile = Json::object();
    profile["format"] = "vantor-profile";
    profile["version"] = profileFormatVersion;
    profile["kind"] = kind;
    return profile;
}

} // namespace

// Writes the sections device, gesture, bluetoothDevices and jack, in that order.
Json settingsProfile(const VantorOneModel &model)
{
    Json profile = header("One");

    Json device = Json::object();
    device["deviceName"] = optionalText(model.deviceName());
    device["batteryLevel"] = model.batteryLevel();
    device["batteryLevelDisplay"] = text(model.batteryLevelDisplay());
    device["serialNumber"] = model.serialNumber();
    device["firmwareVersion"] = optionalText(model.firmwareVersion());
    device["firmwareVersionDisplay"] = text(model.firmwareVersionDisplay());
    device["isMultiGestureSupported"] = model.isMultiGestureSupported();
    profile["device"] = device;

    Json gesture = Json::object();
    // The gesture behavior may be unset, in which case it is written as a default Json.
    gesture["gestureBehavior"] = model.gestureBehavior() ? text(model.gestureBehavior()->displayName()) : Json();
    gesture["bodyPart"] = bodyPartName(model.bodyPart());
    // The top-level motionType is the one the model reports for the current body part. The full
    // per-part map follows below it.
    gesture["motionType"] = text(model.getMotionType(model.bodyPart()).displayName());
    gesture["gestureSpeed"] = model.gestureSpeed();
    gesture["gestureSensitivity"] = text(model.gestureSensitivity().displayName());
    Json motionTypes = Json::object();
    // Keys the map by body part name, for example "head", and not by index.
    for (const auto &[part, type] : model.motionTypes())
        motionTypes[bodyPartName(part)] = text(type.displayName());
    gesture["motionTypes"] = motionTypes;
    profile["gesture"] = gesture;

    Json outputs = Json::array();
    for (qsizetype i = 0; i < model.bluetoothDevices().size(); ++i) {
        const BluetoothDeviceConfig &config = model.bluetoothDevices()[i];
        Json output = Json::object();
        // Labels count from 1, so the entry at i = 0 is "Bluetooth Device 1".
        output["label"] = QStringLiteral("Bluetooth Device %1").arg(i + 1).toStdString();
        output["status"] = statusName(config.status);
        output["name"] = optionalText(config.name);
        // Writes each gesture's action display name under its gesture word.
        output["actions"] = Json{{"single", text(config.actions.singleAction)},
                                 {"double", text(config.actions.doubleAction)},
                                 {"triple", text(config.actions.tripleAction)}};
        output["singleClickDuration"] = config.singleClickDuration;
        output["doubleClickDuration"] = config.doubleClickDuration;
        output["keystrokeDuration"] = config.keystrokeDuration;
        outputs.push_back(output);
    }
    profile["bluetoothDevices"] = outputs;

    Json jack = Json::object();
    jack["jackStatus"] = statusName(model.jackStatus());
    jack["jackSingleActivation"] = text(model.jackSingleActivation().displayName());
    jack["jackDoubleActivation"] = text(model.jackDoubleActivation().displayName());
    jack["jackTripleActivation"] = text(model.jackTripleActivation().displayName());
    jack["jackShortSwitchDuration"] = model.jackShortSwitchDuration();
    jack["jackLongSwitchDuration"] = model.jackLongSwitchDuration();
    profile["jack"] = jack;
    return profile;
}

// Writes the sections device, hub, tracers and outputDevices, in that order.
Json settingsProfile(const VantorConnectModel &model)
{
    Json profile = header("Connect");

    Json device = Json::object();
    device["deviceName"] = optionalText(model.deviceName());
    device["batteryLevel"] = model.batteryLevel();
    device["batteryLevelDisplay"] = text(model.batteryLevelDisplay());
    device["serialNumber"] = model.serialNumber();
    device["firmwareVersion"] = optionalText(model.firmwareVersion());
    device["firmwareVersionDisplay"] = text(model.firmwareVersionDisplay());
    profile["device"] = device;

    Json hub = Json::object();
    hub["volumeLevel"] = model.volumeLevel() ? text(model.volumeLevel()->displayName()) : Json();
    // Writes the LED as "on" or "off" when known, rather than as its raw value.
    hub["feedbackLed"] = model.feedbackLed() ? Json(*model.feedbackLed() == FeedbackLed::on ? "on" : "off") : Json();
    hub["mouseSensitivity"] = model.mouseSensitivity();
    hub["scrollSensitivity"] = model.scrollSensitivity();
    hub["operatingSystem"] = text(model.operatingSystem().displayName());
    profile["hub"] = hub;

    Json tracers = Json::array();
    // Tracers are written in the order the model lists them, and every setting is written as its
    // display name.
    for (const TracerConfig &t : model.tracers()) {
        Json tracer = Json::object();
        tracer["name"] = text(t.name);
        tracer["mode"] = text(t.mode.displayName());
        tracer["location"] = text(t.location.displayName());
        tracer["sensitivity"] = text(t.sensitivity.displayName());
        tracer["gestureSpeed"] = t.gestureSpeed;
        tracer["motionType"] = text(t.motionType.displayName());
        tracer["presetThreshold"] = text(t.presetThreshold.displayName());
        tracer["gestureProcessing"] = text(t.gestureProcessing.displayName());
        const RangeOfMotion &r = t.rangeOfMotion;
        tracer["rangeOfMotion"] = Json{{"tiltUp", r.tiltUp},           {"tiltDown", r.tiltDown},
                                       {"tiltLeft", r.tiltLeft},       {"tiltRight", r.tiltRight},
                                       {"yawNegative", r.yawNegative}, {"yawPositive", r.yawPositive}};
        tracers.push_back(tracer);
    }
    profile["tracers"] = tracers;

    Json outputs = Json::array();
    for (const QString &key : model.outputDeviceKeys()) {
        // Dereferences without a check, so every key from outputDeviceKeys needs device actions in
        // the model.
        const OutputDeviceConfig &config = *model.getDeviceActions(key);
        Json output = Json::object();
        output["deviceKey"] = text(key);
        output["status"] = statusName(config.status);
        output["name"] = optionalText(config.name);
        output["invertScroll"] = config.invertScroll;
        output["singleClickDuration"] = config.singleClickDuration;
        output["doubleClickDuration"] = config.doubleClickDuration;
        output["keypressDuration"] = config.keypressDuration;
        output["deadzones"] = Json{{"xCenter", reals(config.deadzones.xCenter)},
                                   {"yCenter", reals(config.deadzones.yCenter)},
                                   {"xAxis", config.deadzones.xAxis},
                                   {"yAxis", config.deadzones.yAxis}};
        // Stays a default Json when the model has no code list for this key. Otherwise it is an
        // array in which unset codes are default Json entries, so positions are kept.
        Json codes;
        if (model.keyboardCodes().contains(key)) {
            codes = Json::array();
            for (const std::optional<int> &code : model.keyboardCodes().value(key))
                codes.push_back(code ? Json(*code) : Json());
        }
        output["keyboardCodes"] = codes;
        Json actions = Json::array();
        for (const ActionConfig &a : config.actions) {
            Json action = Json::object();
            action["actionName"] = text(a.actionName);
            action["source"] = text(a.source);
            action["inputName"] = text(a.inputName);
            // A fixed word, because immediate is the only activation time.
            action["activationTime"] = "immediate";
            action["keyboardKey"] = optionalText(a.keyboardKey);
            action["inputIndex"] = a.inputIndex ? Json(*a.inputIndex) : Json();
            action["outputIndex"] = a.outputIndex ? Json(*a.outputIndex) : Json();
            action["counter"] = a.counter;
            // holdTime writes the same counter as the display name VConnectCounterValue gives it.
            action["holdTime"] = text(VConnectCounterValue::fromRawValue(a.counter).displayName());
            action["cursorOption"] = optionalText(a.cursorOption);
            // The active state comes from the model by output key and action name, not from the
            // ActionConfig itself.
            action["active"] = model.isActionActive(key, a.actionName);
            actions.push_back(action);
        }
        output["actions"] = actions;
        outputs.push_back(output);
    }
    profile["outputDevices"] = outputs;
    return profile;
}

} // namespace vantor
