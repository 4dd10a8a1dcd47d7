/*
 * Turns a profile write plan into the texts the app shows. segments() splits each dotted path into
 * name and index parts. The first part chooses the screen title, and the last part chooses the
 * field label. Values are worded by their JSON kind, with a unit taken from the path. Sections
 * then merge the groups that get the same title into one list of "label: before → after" lines,
 * with every text looked up in the ProfileChangeTexts translation context.
 */
#include "profile_change_texts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include "vantor_connect_model.h"
#include "vocabulary.h"

namespace vantor {

namespace {

// For texts marked with QT_TRANSLATE_NOOP("ProfileChangeTexts", ...).
QString translated(const char *text)
{
    // Translates at run time. The table below only marks its strings with QT_TRANSLATE_NOOP so
    // they can be extracted, which is why the stored pointers must pass through here.
    return QCoreApplication::translate("ProfileChangeTexts", text);
}

// The labels the settings screens give the profile's fields, by the
// field's last name.
QString fieldLabel(const QString &name)
{
    // A function-local static, so it is built on the first call. Keys are bare segment names, so
    // "single" gets the same label wherever it appears in a path.
    static const QHash<QString, const char *> labels{
            {QStringLiteral("gestureBehavior"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Gesture Behavior")},
            {QStringLiteral("bodyPart"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Body Part")},
            {QStringLiteral("motionType"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Motion Type")},
            {QStringLiteral("gestureSpeed"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Duration Between Gestures")},
            {QStringLiteral("gestureSensitivity"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Gesture Sensitivity")},
            {QStringLiteral("single"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Single Gesture")},
            {QStringLiteral("double"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Double Gesture")},
            {QStringLiteral("triple"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Triple Gesture")},
            {QStringLiteral("singleClickDuration"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Single Click Duration")},
            {QStringLiteral("doubleClickDuration"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Double Click Duration")},
            {QStringLiteral("keystrokeDuration"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Keystroke Duration")},
            {QStringLiteral("keypressDuration"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Keypress Duration")},
            {QStringLiteral("jackSingleActivation"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Single Activation")},
            {QStringLiteral("jackDoubleActivation"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Double Activation")},
            {QStringLiteral("jackTripleActivation"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Triple Activation")},
            {QStringLiteral("jackShortSwitchDuration"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Short Switch Duration")},
            {QStringLiteral("jackLongSwitchDuration"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Long Switch Duration")},
            {QStringLiteral("volumeLevel"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Volume Level")},
            {QStringLiteral("feedbackLed"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Tracer Indicators")},
            {QStringLiteral("mouseSensitivity"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Mouse Sensitivity")},
            {QStringLiteral("scrollSensitivity"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Scroll Sensitivity")},
            {QStringLiteral("operatingSystem"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Operating System")},
            {QStringLiteral("mode"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Mode")},
            {QStringLiteral("location"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Location")},
            {QStringLiteral("sensitivity"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Sensitivity")},
            {QStringLiteral("presetThreshold"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Preset Threshold")},
            {QStringLiteral("gestureProcessing"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Gesture Processing")},
            {QStringLiteral("tiltUp"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Tilt Up")},
            {QStringLiteral("tiltDown"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Tilt Down")},
            {QStringLiteral("tiltLeft"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Tilt Left")},
            {QStringLiteral("tiltRight"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Tilt Right")},
            {QStringLiteral("yawNegative"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Turn Left")},
            {QStringLiteral("yawPositive"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Turn Right")},
            {QStringLiteral("invertScroll"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Invert Scroll")},
            {QStringLiteral("xAxis"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Deadzone X Axis")},
            {QStringLiteral("yAxis"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Deadzone Y Axis")},
            {QStringLiteral("xCenter"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Deadzone X Center")},
            {QStringLiteral("yCenter"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Deadzone Y Center")},
            {QStringLiteral("actionName"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Action")},
            {QStringLiteral("source"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Tracer")},
            {QStringLiteral("inputName"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Input")},
            {QStringLiteral("keyboardKey"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Key")},
            {QStringLiteral("counter"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Hold Time")},
            {QStringLiteral("cursorOption"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Cursor")},
            {QStringLiteral("activationTime"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Activation")},
            {QStringLiteral("inputIndex"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Input Number")},
            {QStringLiteral("outputIndex"), QT_TRANSLATE_NOOP("ProfileChangeTexts", "Output Number")},
    };
    if (const auto it = labels.constFind(name); it != labels.constEnd())
        return translated(it.value());
    // A field added later: its name in words ("someSetting" -> "Some Setting").
    QString words = name;
    // Adds a space at each lower-to-upper boundary and then capitalises the first letter, so
    // "holdTimeMs" becomes "hold Time Ms" and then "Hold Time Ms". Digits and runs of capitals
    // stay joined.
    words.replace(QRegularExpression(QStringLiteral("([a-z])([A-Z])")), QStringLiteral("\\1 \\2"));
    if (!words.isEmpty())
        words[0] = words[0].toUpper();
    return words;
}

bool isDuration(const QString &path)
{
    // "Duration" may appear anywhere in the path, so a group name containing it also counts.
    // "gestureSpeed" counts only at the end of the path.
    return path.contains(QLatin1String("Duration")) || path.endsWith(QLatin1String("gestureSpeed"));
}

QString numberText(double value)
{
    // Formats for the current locale with up to 12 significant digits, so float noise such as
    // 0.30000000000000004 shows as 0.3.
    return QLocale().toString(value, 'g', 12);
}

QString valueText(const Json &value, const QString &path)
{
    // A discarded value reads "None" and an explicit null reads "Not set", so the two are kept
    // apart.
    if (value.is_discarded())
        return QCoreApplication::translate("ProfileChangeTexts", "None");
    if (value.is_null())
        return QCoreApplication::translate("ProfileChangeTexts", "Not set");
    if (value.is_boolean())
        return value.get<bool>() ? QCoreApplication::translate("ProfileChangeTexts", "On")
                                 : QCoreApplication::translate("ProfileChangeTexts", "Off");
    // Only the exact lowercase strings "on" and "off" become On and Off. Any other string is
    // worded by vocabularyText.
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>());
        if (text == QLatin1String("on"))
            return QCoreApplication::translate("ProfileChangeTexts", "On");
        if (text == QLatin1String("off"))
            return QCoreApplication::translate("ProfileChangeTexts", "Off");
        return vocabularyText(text);
    }
    if (value.is_number()) {
        // get<double> also reads integers. A value of 250 on "jack.jackShortSwitchDuration" shows
        // as "250 ms". Durations are tested first, so a path naming both a Duration and
        // rangeOfMotion gets ms.
        const QString number = numberText(value.get<double>());
        if (isDuration(path))
            return QCoreApplication::translate("ProfileChangeTexts", "%1 ms").arg(number);
        if (path.contains(QLatin1String("rangeOfMotion")))
            return QCoreApplication::translate("ProfileChangeTexts", "%1°").arg(number);
        return number;
    }
    // A list or an object: shown as the profile holds it.
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// "outputDevices[2].actions[4].inputName" -> {"outputDevices", 2}, {"actions", 4}, {"inputName", -1}
struct Segment {
    QString name;
    // Set to -1 when the segment has no "[n]" suffix. Otherwise it holds the bracket number as
    // written, counted from zero.
    int index = -1;
};

QList<Segment> segments(const QString &path)
{
    // Each match is a run of letters, digits or underscores, with an optional "[digits]" after it.
    // Dots and any other characters between matches are skipped rather than rejected.
    static const QRegularExpression part(QStringLiteral(R"(([A-Za-z0-9_]+)(?:\[(\d+)\])?)"));
    QList<Segment> result;
    auto it = part.globalMatch(path);
    while (it.hasNext()) {
        const auto match = it.next();
        // An empty second capture means the segment has no brackets.
        result.append({match.captured(1), match.captured(2).isEmpty() ? -1 : match.captured(2).toInt()});
    }
    return result;
}

QString tracerName(int index, const VantorConnectModel *connect)
{
    // The model's tracer name is used only when the index falls inside its list. Otherwise,
    // including when no model is given, the text falls back to a one-based "Tracer n".
    if (connect && index >= 0 && index < connect->tracers().size())
        return connect->tracers().at(index).name;
    return QCoreApplication::translate("ProfileChangeTexts", "Tracer %1").arg(index + 1);
}

QString outputTitle(int index, const QString &kind)
{
    // The outputs in profile order: bt1, bt2, bt3, then the system output.
    if (index >= int(VantorConnectModel::bluetoothDeviceKeys.size()))
        return kind == QLatin1String("actions")
                ? QCoreApplication::translate("ProfileChangeTexts", "General Actions")
                : QCoreApplication::translate("ProfileChangeTexts", "General Advanced Settings");
    // Indices are shown one-based: outputDevices[1] with "actions" gives "Device 2 Actions". An
    // index at or past the Bluetooth key count gives the General titles instead.
    if (kind == QLatin1String("actions"))
        return QCoreApplication::translate("ProfileChangeTexts", "Device %1 Actions").arg(index + 1);
    return QCoreApplication::translate("ProfileChangeTexts", "Device %1 Advanced Settings").arg(index + 1);
}

} // namespace

// The title is chosen by the first segment's name, and the second segment only refines tracers and
// outputs. A path with no segments, or with an unknown first name, comes back unchanged.
QString profileGroupTitle(const QString &group, const VantorConnectModel *connect)
{
    const QList<Segment> parts = segments(group);
    if (parts.isEmpty())
        return group;
    const Segment &first = parts.first();
    // value(1) gives an empty Segment for a one-part path, so second is then empty and matches
    // neither "proportional" nor "actions".
    const QString second = parts.value(1).name;
    if (first.name == QLatin1String("gesture"))
        return QCoreApplication::translate("ProfileChangeTexts", "Configure Gesture");
    if (first.name == QLatin1String("gestureAdvanced"))
        return QCoreApplication::translate("ProfileChangeTexts", "Gesture Advanced Settings");
    // The bracket index counts from zero, so bluetoothDevices[0] gives "Bluetooth Device 1".
    if (first.name == QLatin1String("bluetoothDevices"))
        return QCoreApplication::translate("ProfileChangeTexts", "Bluetooth Device %1").arg(first.index + 1);
    if (first.name == QLatin1String("jack"))
        return QCoreApplication::translate("ProfileChangeTexts", "Jack");
    if (first.name == QLatin1String("hub"))
        return QCoreApplication::translate("ProfileChangeTexts", "Hub Settings");
    if (first.name == QLatin1String("tracers")) {
        const QString name = tracerName(first.index, connect);
        if (second == QLatin1String("proportional"))
            return QCoreApplication::translate("ProfileChangeTexts", "%1 Range of Motion").arg(name);
        return name;
    }
    // Any second name other than "actions" is titled as advanced settings. For example,
    // outputDevices[0].actions gives "Device 1 Actions", while outputDevices[0].jack gives "Device
    // 1 Advanced Settings".
    if (first.name == QLatin1String("outputDevices"))
        return outputTitle(first.index, second == QLatin1String("actions") ? second : QStringLiteral("advanced"));
    return group;
}

QString profileChangeLabel(const ProfileFieldChange &change)
{
    // The label starts from the last segment and is then rewritten in order. For example,
    // "outputDevices[2].actions[4].inputName" gives "Input", then "Action 5, Input". A last
    // segment "keyboardCodes[1]" gives "Switch 2 Key".
    const QList<Segment> parts = segments(change.path);
    QString label = parts.isEmpty() ? change.path : fieldLabel(parts.last().name);
    // An element of a list field: its position in words.
    if (!parts.isEmpty() && parts.last().index >= 0) {
        if (parts.last().name == QLatin1String("keyboardCodes"))
            label = QCoreApplication::translate("ProfileChangeTexts", "Switch %1 Key").arg(parts.last().index + 1);
        else
            label = QCoreApplication::translate("ProfileChangeTexts", "%1 %2").arg(label).arg(parts.last().index + 1);
    }
    // A field of one action of a Connect output: which action.
    for (const Segment &part : parts) {
        // Only the first indexed "actions" segment counts, and its one-based number goes in front
        // of the label built so far.
        if (part.name == QLatin1String("actions") && part.index >= 0) {
            label = QCoreApplication::translate("ProfileChangeTexts", "Action %1, %2").arg(part.index + 1).arg(label);
            break;
        }
    }
    // A motion type chosen for one body part.
    if (parts.size() == 3 && parts[1].name == QLatin1String("motionTypes"))
        label = QCoreApplication::translate("ProfileChangeTexts", "Motion Type (%1)").arg(parts[2].name);
    // For a three-part path whose middle part is motionTypes, the motion-type step replaces any
    // earlier label. It inserts the body part's segment name untranslated, so
    // "gesture.motionTypes.head" gives "Motion Type (head)".
    return label;
}

QString profileFieldValueText(const Json &value, const QString &path)
{
    // Uses the same wording as the change lines, so a screen showing a single value matches the
    // summary.
    return valueText(value, path);
}

QString profileChangeValues(const ProfileFieldChange &change)
{
    // Before and after are worded with the same path, so both sides get the same unit.
    return QCoreApplication::translate("ProfileChangeTexts", "%1 → %2")
            .arg(valueText(change.before, change.path), valueText(change.after, change.path));
}

QString profileChangeLine(const ProfileFieldChange &change)
{
    // One translatable pattern holds all three parts, so a translation can reorder them. arg()
    // fills %1 to %3 in order.
    return QCoreApplication::translate("ProfileChangeTexts", "%1: %2 → %3")
            .arg(profileChangeLabel(change), valueText(change.before, change.path), valueText(change.after, change.path));
}

QList<ProfileChangeSection> profileChangeSections(const ProfileWritePlan &plan, const VantorConnectModel *connect)
{
    // Sections keep the order in which each title is first met. A later group with a title already
    // seen adds its lines to that section.
    QList<ProfileChangeSection> sections;
    for (const ProfileWritePlan::Group &group : plan.groups()) {
        const QString title = profileGroupTitle(group.name, connect);
        auto section = std::find_if(sections.begin(), sections.end(), [&](const auto &s) { return s.title == title; });
        if (section == sections.end()) {
            sections.append({title, {}});
            // Takes the iterator after the append, because appending can reallocate the list and
            // leave earlier iterators invalid.
            section = sections.end() - 1;
        }
        for (const ProfileFieldChange &field : group.fields) {
            const QString line = profileChangeLine(field);
            // A field carried by two groups (the body part) is listed once.
            if (!section->lines.contains(line))
                section->lines.append(line);
        }
    }
    // A group whose requests differ while no field shows it (values below
    // the profile's resolution) still says that it is written.
    for (ProfileChangeSection &section : sections) {
        // This runs after all groups are merged, so a section gets the note only when none of its
        // groups produced a line.
        if (section.lines.isEmpty())
            section.lines.append(QCoreApplication::translate("ProfileChangeTexts", "Settings will be written again"));
    }
    return sections;
}

} // namespace vantor
