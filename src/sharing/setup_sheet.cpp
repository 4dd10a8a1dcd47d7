/*
 * Builds a SetupSheet from a Vantor One or Vantor Connect model and turns it into plain text. Both
 * setupSheet overloads fill the title and identity lines the same way, then append sections in a
 * fixed order. For the One, that order is the gestures, one section per Bluetooth host, then the
 * jack. For the Connect, it is the hub settings, a tracer summary followed by a detail section for
 * each tracer in use, then one section per output key. Sentences go through
 * QCoreApplication::translate, device names through the caller's nameText, and numbers through the
 * options' locale; setupSheetText needs only the finished sheet.
 */
#include "setup_sheet.h"

#include <QCoreApplication>
#include <QLocale>

#include "action_words.h"
#include "device_display_texts.h"
#include "vconnect_counter_value.h"

namespace vantor {

namespace {

// The ends of the hub's sliders on the action settings screen.
constexpr int mouseSensitivityMaximum = 15;
// Both limits only label a value as "n of max"; the value itself is not clamped to them.
constexpr int scrollSensitivityMaximum = 5;

// Numbers in the reader's format ("1,000 ms", "1.000 ms").
QString milliseconds(const QLocale &locale, double value)
{
    // Rounds to whole milliseconds before formatting: 249.6 gives "250 ms", and 1000 gives "1,000
    // ms" in an English locale.
    return QCoreApplication::translate("SetupSheet", "%1 ms").arg(locale.toString(qRound64(value)));
}

// A slider's value with its scale, as "8 of 15".
QString ofScale(const QLocale &locale, double value, int maximum)
{
    // The 'g' format with six significant digits drops trailing zeros: 8.0 gives "8 of 15", and
    // 7.5 gives "7.5 of 15".
    return QCoreApplication::translate("SetupSheet", "%1 of %2").arg(locale.toString(value, 'g', 6), locale.toString(maximum));
}

// Takes a fraction, not a percentage: 0.125 is scaled to 12.5, rounded to 13 and shown as "13 %".
QString percent(const QLocale &locale, double fraction)
{
    return QCoreApplication::translate("SetupSheet", "%1 %").arg(locale.toString(qRound(fraction * 100)));
}

// Keeps up to six significant digits, so 12.5 stays "12.5°" and 30.0 becomes "30°".
QString degrees(const QLocale &locale, double value)
{
    return QCoreApplication::translate("ProfileChangeTexts", "%1°").arg(locale.toString(value, 'g', 6));
}

QString onOff(bool on)
{
    return on ? QCoreApplication::translate("ProfileChangeTexts", "On") : QCoreApplication::translate("ProfileChangeTexts", "Off");
}

// Applies nameText when one is set and otherwise returns the name unchanged, so an empty NameText
// leaves device names in their own wording.
struct Names {
    NameText nameText;
    QString operator()(const QString &name) const { return nameText ? nameText(name) : name; }
};

// The same four lines for both devices; the date uses the short format of options.locale, not the
// system locale.
QList<SetupSheet::Line> identityLines(const QString &deviceName, qint64 serialNumber,
                                      const std::optional<QString> &firmwareVersion, const SetupSheetOptions &options)
{
    return {
            {QCoreApplication::translate("SetupSheet", "Device name"), deviceName},
            {QCoreApplication::translate("SetupSheet", "Serial number"), serialNumberDisplayText(serialNumber)},
            {QCoreApplication::translate("SetupSheet", "Firmware version"), firmwareVersionDisplayText(firmwareVersion)},
            {QCoreApplication::translate("SetupSheet", "Date"), options.locale.toString(options.date, QLocale::ShortFormat)},
    };
}

// "Bluetooth Device 1: Office PC (Connected)"; without a host paired there, says so.
QString hostHeading(int index, ConnectionStatus status, const std::optional<QString> &name)
{
    QString state;
    // A status outside these cases leaves state empty.
    switch (status) {
    case ConnectionStatus::connected: state = QCoreApplication::translate("ActionSummary", "Connected"); break;
    case ConnectionStatus::paired: state = QCoreApplication::translate("ActionSummary", "Paired"); break;
    case ConnectionStatus::notPaired: state = QCoreApplication::translate("ActionSummary", "Not Paired"); break;
    case ConnectionStatus::unplugged: state = QCoreApplication::translate("ActionSummary", "Unplugged"); break;
    }
    // There are three shapes. Not paired shows only the state ("Bluetooth Device 2: Not Paired"),
    // a missing or blank name gives "host without a name (Paired)", and any other host gives its
    // name and state, as in "Office PC (Connected)".
    QString host;
    if (status == ConnectionStatus::notPaired)
        host = state;
    else if (!name || name->trimmed().isEmpty())
        host = QCoreApplication::translate("SetupSheet", "host without a name (%1)").arg(state);
    else
        host = QCoreApplication::translate("SetupSheet", "%1 (%2)").arg(*name, state);
    // index is zero-based, so the first host is headed "Bluetooth Device 1".
    return QCoreApplication::translate("SetupSheet", "Bluetooth Device %1: %2").arg(index + 1).arg(host);
}

// What a tracer's mode makes of its movements, in a few words.
QString modeInWords(TracerMode mode)
{
    // Off returns an empty string; the Connect sheet never asks for it, because off tracers skip
    // this sentence.
    switch (mode.value()) {
    case TracerMode::off: return {};
    case TracerMode::bodyReference:
        return QCoreApplication::translate("SetupSheet", "cancels the body's own movement for a proportional tracer");
    case TracerMode::proportionalAndGesture:
        return QCoreApplication::translate("SetupSheet", "the pointer follows its tilt, and gestures trigger actions");
    case TracerMode::gesture: return QCoreApplication::translate("SetupSheet", "gestures trigger actions");
    case TracerMode::proportional: return QCoreApplication::translate("SetupSheet", "the pointer follows its tilt");
    }
    // Reached only for a value outside the listed modes, which then gets no words.
    return {};
}

// What the jack does on a gesture.
QString jackInWords(JackActivation activation)
{
    switch (activation.value()) {
    case JackActivation::none: return QCoreApplication::translate("SetupSheet", "does nothing");
    case JackActivation::shortPress: return QCoreApplication::translate("SetupSheet", "gives a short switch press");
    case JackActivation::longPress: return QCoreApplication::translate("SetupSheet", "gives a long switch press");
    }
    // A value outside the three cases reads the same as none.
    return QCoreApplication::translate("SetupSheet", "does nothing");
}

// Upper-cases only the first character: "head" becomes "Head", and an empty name is returned as it
// is.
QString capitalised(QString name)
{
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

} // namespace

SetupSheet setupSheet(const VantorOneModel &model, const SetupSheetOptions &options)
{
    const Names names{options.nameText};
    SetupSheet sheet;
    // An unnamed device takes the product's name, both in the title and as sheet.deviceName.
    const QString deviceName = model.deviceNameText().isEmpty() ? QStringLiteral("Vantor One") : model.deviceNameText();
    sheet.title = QCoreApplication::translate("SetupSheet", "Setup Sheet: %1").arg(deviceName);
    sheet.deviceName = deviceName;
    sheet.identity = identityLines(deviceName, model.serialNumber(), model.firmwareVersion(), options);
    const QLocale &locale = options.locale;

    // Indexed by bodyPart().index(), so the order of this list has to follow those indices; the
    // chosen entry is capitalised and then passed through nameText like the model's own names.
    static const char *const bodyParts[] = {"auto", "head", "eyebrow", "cheek", "jaw", "shoulder",
                                            "elbow", "hand", "finger", "knee", "foot", "other"};
    // An unknown behaviour counts as simple, which limits the host and jack sections below to the
    // single gesture.
    const GestureBehavior behavior = model.gestureBehavior().value_or(GestureBehavior::simple);
    SetupSheet::Section gestures{QCoreApplication::translate("SetupSheet", "Gestures"), {}};
    // The motion type shown is the one the model holds for the current body part.
    gestures.lines << SetupSheet::Line{QCoreApplication::translate("OneScreenStrings", "Gesture Behavior"), names(behavior.displayName())}
                   << SetupSheet::Line{QCoreApplication::translate("ProfileChangeTexts", "Body Part"),
                                       names(capitalised(QString::fromLatin1(bodyParts[model.bodyPart().index()])))}
                   << SetupSheet::Line{QCoreApplication::translate("OneScreenStrings", "Motion Type"), names(model.getMotionType(model.bodyPart()).displayName())}
                   << SetupSheet::Line{QCoreApplication::translate("OneScreenStrings", "Sensitivity Range"), names(model.gestureSensitivity().displayName())}
                   << SetupSheet::Line{QCoreApplication::translate("OneScreenStrings", "Duration Between Gestures"), milliseconds(locale, model.gestureSpeed())};
    sheet.sections << gestures;

    // With the multi-switch behaviour all three gestures act, otherwise the single one.
    QList<std::pair<QString, QString>> inUse = {{QStringLiteral("single"), QCoreApplication::translate("OneScreenStrings", "Single Gesture")}};
    if (behavior == GestureBehavior::multiSwitch)
        inUse << std::pair{QStringLiteral("double"), QCoreApplication::translate("OneScreenStrings", "Double Gesture")}
              << std::pair{QStringLiteral("triple"), QCoreApplication::translate("OneScreenStrings", "Triple Gesture")};
    // One section per configured host, in the model's order; its position gives the number in the
    // heading.
    const QList<BluetoothDeviceConfig> &outputs = model.bluetoothDevices();
    for (int i = 0; i < outputs.size(); ++i) {
        const BluetoothDeviceConfig &output = outputs[i];
        SetupSheet::Section host{hostHeading(i, output.status, output.name), {}};
        // The gesture key (single, double or triple) picks the output's action; no keyboard key is
        // passed, so One actions are never redirected to a key.
        for (const auto &[gesture, label] : inUse)
            host.lines << SetupSheet::Line{label, actionInWords(output.actions.action(gesture), options.nameText)};
        // The three timings are listed for every host, even one that is not paired.
        host.lines << SetupSheet::Line{QCoreApplication::translate("OneScreenStrings", "Single Click"), milliseconds(locale, output.singleClickDuration)}
                   << SetupSheet::Line{QCoreApplication::translate("OneScreenStrings", "Double Click"), milliseconds(locale, output.doubleClickDuration)}
                   << SetupSheet::Line{QCoreApplication::translate("OneScreenStrings", "Keystroke"), milliseconds(locale, output.keystrokeDuration)};
        sheet.sections << host;
    }

    SetupSheet::Section jack{QCoreApplication::translate("OneScreenStrings", "Jack"), {}};
    jack.lines << SetupSheet::Line{QCoreApplication::translate("OneScreenStrings", "Single Gesture"), jackInWords(model.jackSingleActivation())};
    // The jack follows the same rule as the hosts: double and triple only with the multi-switch
    // behaviour, while both press durations always appear.
    if (behavior == GestureBehavior::multiSwitch)
        jack.lines << SetupSheet::Line{QCoreApplication::translate("OneScreenStrings", "Double Gesture"), jackInWords(model.jackDoubleActivation())}
                   << SetupSheet::Line{QCoreApplication::translate("OneScreenStrings", "Triple Gesture"), jackInWords(model.jackTripleActivation())};
    jack.lines << SetupSheet::Line{QCoreApplication::translate("OneScreenStrings", "Short Press"), milliseconds(locale, model.jackShortSwitchDuration())}
               << SetupSheet::Line{QCoreApplication::translate("OneScreenStrings", "Long Press"), milliseconds(locale, model.jackLongSwitchDuration())};
    sheet.sections << jack;
    return sheet;
}

SetupSheet setupSheet(const VantorConnectModel &model, const SetupSheetOptions &options)
{
    const Names names{options.nameText};
    SetupSheet sheet;
    const QString deviceName =
            model.deviceNameText().isEmpty() ? QStringLiteral("Vantor Connect") : model.deviceNameText();
    sheet.title = QCoreApplication::translate("SetupSheet", "Setup Sheet: %1").arg(deviceName);
    sheet.deviceName = deviceName;
    sheet.identity = identityLines(deviceName, model.serialNumber(), model.firmwareVersion(), options);
    const QLocale &locale = options.locale;

    SetupSheet::Section hub{QCoreApplication::translate("ProfileChangeTexts", "Hub Settings"), {}};
    hub.lines << SetupSheet::Line{QCoreApplication::translate("ConnectActionStrings", "Mouse Sensitivity"),
                                  ofScale(locale, model.mouseSensitivity(), mouseSensitivityMaximum)}
              << SetupSheet::Line{QCoreApplication::translate("ConnectActionStrings", "Scroll Sensitivity"),
                                  ofScale(locale, model.scrollSensitivity(), scrollSensitivityMaximum)}
              << SetupSheet::Line{QCoreApplication::translate("ProfileChangeTexts", "Operating System"), names(model.operatingSystem().displayName())};
    // Volume appears only when the model reports a level; otherwise the line is left out rather
    // than shown as unknown.
    if (const auto volume = model.volumeLevel())
        hub.lines << SetupSheet::Line{QCoreApplication::translate("DeviceInfoStrings", "Volume Level"), names(volume->displayName())};
    // The indicator line is always present: On or Off when the value is known, "unknown" when the
    // model has none.
    const auto led = model.feedbackLed();
    hub.lines << SetupSheet::Line{QCoreApplication::translate("DeviceInfoStrings", "Tracer Indicators"),
                                  led ? onOff(led->value() == FeedbackLed::on) : QCoreApplication::translate("SetupSheet", "unknown")};
    sheet.sections << hub;

    // Each tracer's mode in words; the settings that shape its movements follow for those in use.
    SetupSheet::Section tracers{QCoreApplication::translate("SetupSheet", "Tracers"), {}};
    // Set by any proportional tracer; it decides whether the shared deadzone lines are added,
    // once, after the loop.
    bool anyProportional = false;
    // Kept apart so that every detail section comes after the summary section instead of between
    // its lines.
    QList<SetupSheet::Section> tracerDetails;
    for (const TracerConfig &tracer : model.tracers()) {
        const QString mode = names(tracer.mode.displayName());
        // An off tracer gets only its mode name and no detail section.
        if (tracer.mode == TracerMode::off) {
            tracers.lines << SetupSheet::Line{names(tracer.name), mode};
            continue;
        }
        // Every other mode gets "mode (words), Location: place", with the location passed through
        // nameText like the mode.
        tracers.lines << SetupSheet::Line{names(tracer.name),
                                          QCoreApplication::translate("SetupSheet", "%1 (%2), %3: %4")
                                                  .arg(mode, modeInWords(tracer.mode),
                                                       QCoreApplication::translate("ProfileChangeTexts", "Location"),
                                                       names(tracer.location.displayName()))};
        SetupSheet::Section detail{names(tracer.name), {}};
        // proportionalAndGesture sets both flags and so gets both the range of motion and the
        // gesture lines; bodyReference sets neither.
        const bool proportional = tracer.mode == TracerMode::proportional || tracer.mode == TracerMode::proportionalAndGesture;
        const bool gestures = tracer.mode == TracerMode::gesture || tracer.mode == TracerMode::proportionalAndGesture;
        if (proportional) {
            anyProportional = true;
            const RangeOfMotion &rom = tracer.rangeOfMotion;
            detail.lines << SetupSheet::Line{
                    QCoreApplication::translate("TracerStrings", "Range of Motion"),
                    QStringLiteral("%1 %2, %3 %4, %5 %6, %7 %8")
                            .arg(QCoreApplication::translate("TracerStrings", "Up", "tilt direction, short"), degrees(locale, rom.tiltUp),
                                 QCoreApplication::translate("TracerStrings", "Down", "tilt direction, short"), degrees(locale, rom.tiltDown),
                                 QCoreApplication::translate("TracerStrings", "Left", "tilt direction, short"), degrees(locale, rom.tiltLeft),
                                 QCoreApplication::translate("TracerStrings", "Right", "tilt direction, short"), degrees(locale, rom.tiltRight))};
        }
        if (gestures) {
            detail.lines << SetupSheet::Line{QCoreApplication::translate("TracerStrings", "Sensitivity Level"), names(tracer.sensitivity.displayName())}
                         << SetupSheet::Line{QCoreApplication::translate("TracerStrings", "Duration Between Gestures"), milliseconds(locale, tracer.gestureSpeed)}
                         << SetupSheet::Line{QCoreApplication::translate("TracerStrings", "Gesture Behavior"), names(tracer.gestureProcessing.displayName())}
                         << SetupSheet::Line{QCoreApplication::translate("TracerStrings", "Motion Type"), names(tracer.motionType.displayName())}
                         << SetupSheet::Line{QCoreApplication::translate("TracerStrings", "Sensitivity Range"), names(tracer.presetThreshold.displayName())};
        }
        // A body reference tracer ends with no detail lines and therefore gets no section of its
        // own.
        if (!detail.lines.isEmpty())
            tracerDetails << detail;
    }
    if (anyProportional) {
        // One set of deadzones, that of the first output, as the tracer screens show it.
        const OutputDeviceConfig *first = model.getDeviceActions(VantorConnectModel::bluetoothDeviceKeys.first());
        if (first) {
            const OutputDeviceDeadzones &d = first->deadzones;
            // Up and left are negated before formatting, so a stored -0.1 reads as "10 %"; down,
            // right and the axial values are shown as stored.
            tracers.lines << SetupSheet::Line{QCoreApplication::translate("TracerStrings", "Tilt Up Deadzone"), percent(locale, -d.upDeadzone())}
                          << SetupSheet::Line{QCoreApplication::translate("TracerStrings", "Tilt Down Deadzone"), percent(locale, d.downDeadzone())}
                          << SetupSheet::Line{QCoreApplication::translate("TracerStrings", "Tilt Left Deadzone"), percent(locale, -d.leftDeadzone())}
                          << SetupSheet::Line{QCoreApplication::translate("TracerStrings", "Tilt Right Deadzone"), percent(locale, d.rightDeadzone())}
                          << SetupSheet::Line{QCoreApplication::translate("TracerStrings", "Up/Down Axial Deadzone"), percent(locale, d.xAxis)}
                          << SetupSheet::Line{QCoreApplication::translate("TracerStrings", "Left/Right Axial Deadzone"), percent(locale, d.yAxis)};
        }
    }
    // The summary comes first, then the detail sections in tracer order, all ahead of the output
    // sections.
    sheet.sections << tracers << tracerDetails;

    const QStringList keys = model.outputDeviceKeys();
    for (const QString &key : keys) {
        const OutputDeviceConfig *output = model.getDeviceActions(key);
        // Keys the model has no configuration for get no section.
        if (!output)
            continue;
        // A key outside bluetoothDeviceKeys gives -1, which leads to a "General" heading and no
        // timing lines below.
        const int index = VantorConnectModel::bluetoothDeviceKeys.indexOf(key);
        SetupSheet::Section host{index >= 0 ? hostHeading(index, output->status, output->name)
                                            : QCoreApplication::translate("ActionSummary", "General"),
                                 {}};
        for (const ActionConfig &action : output->actions) {
            // Null when no tracer matches the action's source; the pointer case then falls back to
            // the input name.
            const TracerConfig *tracer = model.getTracer(action.source);
            // The pointer follows the whole tracer: where it is worn tells which movement.
            const bool pointer = action.actionName == QLatin1String("Mouse Cursor");
            // For the pointer, the tracer's location takes the place of the input name; with no
            // input at all, the label is the source alone.
            const QString input = pointer && tracer ? names(tracer->location.displayName())
                                  : action.inputName.isEmpty() ? QString()
                                                               : names(action.inputName);
            const QString label = input.isEmpty() ? names(action.source)
                                                  : QCoreApplication::translate("SetupSheet", "%1, %2").arg(names(action.source), input);
            // keyboardKey is passed so that a switch output of the Connect reads as the key it
            // types.
            QString text = actionInWords(action.actionName, options.nameText, action.keyboardKey);
            // The additions stack in this order: the cursor option, then the hold time, then the
            // not-in-use note around all of it.
            if (pointer && action.cursorOption)
                text = QCoreApplication::translate("SetupSheet", "%1, by %2").arg(text, names(*action.cursorOption));
            const VConnectCounterValue hold = VConnectCounterValue::fromRawValue(action.counter);
            // A hold time other than immediate is appended with its display name.
            if (hold != VConnectCounterValue::immediate)
                text = QCoreApplication::translate("SetupSheet", "%1; %2: %3")
                               .arg(text, QCoreApplication::translate("ConnectActionStrings", "Hold Time"), names(hold.displayName()));
            // An action the tracer's mode does not use is still listed, marked rather than
            // dropped.
            if (!model.isActionActive(key, action.actionName))
                text = QCoreApplication::translate("SetupSheet", "%1 (not in use in the tracer's mode)").arg(text);
            host.lines << SetupSheet::Line{label, text};
        }
        // A host with no actions still gets a line, so no output section is left empty.
        if (output->actions.isEmpty())
            host.lines << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Actions"), QCoreApplication::translate("SetupSheet", "none")};
        // Only Bluetooth outputs get scroll inversion and the three timings.
        if (index >= 0)
            host.lines << SetupSheet::Line{QCoreApplication::translate("ConnectActionStrings", "Invert Scroll"), onOff(output->invertScroll)}
                       << SetupSheet::Line{QCoreApplication::translate("ConnectActionStrings", "Single Click"), milliseconds(locale, output->singleClickDuration)}
                       << SetupSheet::Line{QCoreApplication::translate("ConnectActionStrings", "Double Click"), milliseconds(locale, output->doubleClickDuration)}
                       << SetupSheet::Line{QCoreApplication::translate("ConnectActionStrings", "Keystroke"), milliseconds(locale, output->keypressDuration)};
        sheet.sections << host;
    }
    return sheet;
}

// The title and identity lines are not indented; each section starts after a blank line, and its
// lines are indented by two spaces, as in "  Single Click: 250 ms".
QString setupSheetText(const SetupSheet &sheet)
{
    QString text = sheet.title + QLatin1Char('\n');
    for (const SetupSheet::Line &line : sheet.identity)
        text += line.label + QStringLiteral(": ") + line.text + QLatin1Char('\n');
    for (const SetupSheet::Section &section : sheet.sections) {
        text += QLatin1Char('\n') + section.heading + QLatin1Char('\n');
        for (const SetupSheet::Line &line : section.lines)
            text += QStringLiteral("  ") + line.label + QStringLiteral(": ") + line.text + QLatin1Char('\n');
    }
    return text;
}

} // namespace vantor
