#include "setup_sheet.h"

#include <QCoreApplication>
#include <QLocale>

#include "action_words.h"
#include "device_display_texts.h"

namespace vantor {

namespace {

// Numbers keep the app's English format in every language ("1,000 ms").
QString milliseconds(double value)
{
    return QStringLiteral("%1 ms").arg(QLocale(QLocale::English).toString(qRound64(value)));
}

QString number(double value)
{
    return QLocale(QLocale::English).toString(value, 'g', 6);
}

struct Names {
    NameText nameText;
    QString operator()(const QString &name) const { return nameText ? nameText(name) : name; }
};

QList<SetupSheet::Line> identityLines(const QString &deviceName, qint64 serialNumber,
                                      const std::optional<QString> &firmwareVersion, const QDate &date)
{
    return {
            {QCoreApplication::translate("SetupSheet", "Device name"), deviceName},
            {QCoreApplication::translate("SetupSheet", "Serial number"), serialNumberDisplayText(serialNumber)},
            {QCoreApplication::translate("SetupSheet", "Firmware version"), firmwareVersionDisplayText(firmwareVersion)},
            {QCoreApplication::translate("SetupSheet", "Date"), date.toString(Qt::ISODate)},
    };
}

// "Bluetooth Device 1: Office PC"; without a host paired there, says so.
QString hostHeading(int index, ConnectionStatus status, const std::optional<QString> &name)
{
    QString host;
    if (status == ConnectionStatus::notPaired)
        host = QCoreApplication::translate("SetupSheet", "no host paired");
    else if (!name || name->trimmed().isEmpty())
        host = QCoreApplication::translate("SetupSheet", "host without a name");
    else
        host = *name;
    return QCoreApplication::translate("SetupSheet", "Bluetooth Device %1: %2").arg(index + 1).arg(host);
}

// What the jack does on a gesture.
QString jackInWords(JackActivation activation)
{
    switch (activation.value()) {
    case JackActivation::none: return QCoreApplication::translate("SetupSheet", "does nothing");
    case JackActivation::shortPress: return QCoreApplication::translate("SetupSheet", "gives a short switch press");
    case JackActivation::longPress: return QCoreApplication::translate("SetupSheet", "gives a long switch press");
    }
    return QCoreApplication::translate("SetupSheet", "does nothing");
}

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
    const QString deviceName = model.deviceNameText().isEmpty() ? QStringLiteral("Vantor One") : model.deviceNameText();
    sheet.title = QCoreApplication::translate("SetupSheet", "Setup Sheet: %1").arg(deviceName);
    sheet.identity = identityLines(deviceName, model.serialNumber(), model.firmwareVersion(), options.date);

    static const char *const bodyParts[] = {"auto", "head", "eyebrow", "cheek", "jaw", "shoulder",
                                            "elbow", "hand", "finger", "knee", "foot", "other"};
    const GestureBehavior behavior = model.gestureBehavior().value_or(GestureBehavior::simple);
    SetupSheet::Section gestures{QCoreApplication::translate("SetupSheet", "Gestures"), {}};
    gestures.lines << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "How gestures act"), names(behavior.displayName())}
                   << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Worn on"),
                                       names(capitalised(QString::fromLatin1(bodyParts[model.bodyPart().index()])))}
                   << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Motion type"), names(model.getMotionType(model.bodyPart()).displayName())}
                   << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Sensitivity"), names(model.gestureSensitivity().displayName())}
                   << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Time between gestures"), milliseconds(model.gestureSpeed())};
    sheet.sections << gestures;

    // With the multi-switch behaviour all three gestures act, otherwise the single one.
    QList<std::pair<QString, QString>> inUse = {{QStringLiteral("single"), QCoreApplication::translate("SetupSheet", "Single gesture")}};
    if (behavior == GestureBehavior::multiSwitch)
        inUse << std::pair{QStringLiteral("double"), QCoreApplication::translate("SetupSheet", "Double gesture")}
              << std::pair{QStringLiteral("triple"), QCoreApplication::translate("SetupSheet", "Triple gesture")};
    const QList<BluetoothDeviceConfig> &outputs = model.bluetoothDevices();
    for (int i = 0; i < outputs.size(); ++i) {
        const BluetoothDeviceConfig &output = outputs[i];
        SetupSheet::Section host{hostHeading(i, output.status, output.name), {}};
        for (const auto &[gesture, label] : inUse)
            host.lines << SetupSheet::Line{label, actionInWords(output.actions.action(gesture), options.nameText)};
        host.lines << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Click length"), milliseconds(output.singleClickDuration)}
                   << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Double-click interval"), milliseconds(output.doubleClickDuration)}
                   << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Key press length"), milliseconds(output.keystrokeDuration)};
        sheet.sections << host;
    }

    SetupSheet::Section jack{QCoreApplication::translate("SetupSheet", "Switch jack"), {}};
    jack.lines << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Single gesture"), jackInWords(model.jackSingleActivation())};
    if (behavior == GestureBehavior::multiSwitch)
        jack.lines << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Double gesture"), jackInWords(model.jackDoubleActivation())}
                   << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Triple gesture"), jackInWords(model.jackTripleActivation())};
    jack.lines << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Short press length"), milliseconds(model.jackShortSwitchDuration())}
               << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Long press length"), milliseconds(model.jackLongSwitchDuration())};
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
    sheet.identity = identityLines(deviceName, model.serialNumber(), model.firmwareVersion(), options.date);

    SetupSheet::Section hub{QCoreApplication::translate("SetupSheet", "Hub"), {}};
    hub.lines << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Mouse pointer sensitivity"), number(model.mouseSensitivity())}
              << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Scroll sensitivity"), number(model.scrollSensitivity())}
              << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Operating system"), names(model.operatingSystem().displayName())};
    if (const auto volume = model.volumeLevel())
        hub.lines << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Volume"), names(volume->displayName())};
    sheet.sections << hub;

    SetupSheet::Section tracers{QCoreApplication::translate("SetupSheet", "Tracers"), {}};
    for (const TracerConfig &tracer : model.tracers()) {
        QString text = QCoreApplication::translate("SetupSheet", "%1, worn on: %2").arg(names(tracer.mode.displayName()), names(tracer.location.displayName()));
        if (tracer.mode != TracerMode::off)
            text += QCoreApplication::translate("SetupSheet", "; sensitivity: %1; time between gestures: %2")
                            .arg(names(tracer.sensitivity.displayName()), milliseconds(tracer.gestureSpeed));
        tracers.lines << SetupSheet::Line{names(tracer.name), text};
    }
    sheet.sections << tracers;

    const QStringList keys = model.outputDeviceKeys();
    for (const QString &key : keys) {
        const OutputDeviceConfig *output = model.getDeviceActions(key);
        if (!output)
            continue;
        const int index = VantorConnectModel::bluetoothDeviceKeys.indexOf(key);
        SetupSheet::Section host{index >= 0 ? hostHeading(index, output->status, output->name)
                                            : QCoreApplication::translate("SetupSheet", "Every host (device actions)"),
                                 {}};
        for (const ActionConfig &action : output->actions) {
            const TracerConfig *tracer = model.getTracer(action.source);
            // The pointer follows the whole tracer: where it is worn tells which movement.
            const bool pointer = action.actionName == QLatin1String("Mouse Cursor");
            const QString input = pointer && tracer ? names(tracer->location.displayName())
                                  : action.inputName.isEmpty() ? QString()
                                                               : names(action.inputName);
            const QString label = input.isEmpty() ? names(action.source)
                                                  : QCoreApplication::translate("SetupSheet", "%1, %2").arg(names(action.source), input);
            QString text = actionInWords(action.actionName, options.nameText, action.keyboardKey);
            if (!model.isActionActive(key, action.actionName))
                text = QCoreApplication::translate("SetupSheet", "%1 (not in use in the tracer's mode)").arg(text);
            host.lines << SetupSheet::Line{label, text};
        }
        if (output->actions.isEmpty())
            host.lines << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Actions"), QCoreApplication::translate("SetupSheet", "none")};
        if (index >= 0)
            host.lines << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Click length"), milliseconds(output->singleClickDuration)}
                       << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Double-click interval"), milliseconds(output->doubleClickDuration)}
                       << SetupSheet::Line{QCoreApplication::translate("SetupSheet", "Key press length"), milliseconds(output->keypressDuration)};
        sheet.sections << host;
    }
    return sheet;
}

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
