/*
 * Reads a One profile's JSON into a list of deferred changes, then applies them to a model. read
 * checks the header and then the gesture, bluetoothDevices and jack sections through
 * ProfileFields. Each value is checked as it is read, and a ProfileError naming the field's path
 * is thrown at the first bad value. Only accepted values are queued, each as a closure that calls
 * one model setter. applyTo runs the closures in reading order, so a later closure sees the effect
 * of an earlier one, which the motionType closure relies on.
 */
#include "one_profile.h"

#include "action_codes.h"
#include "profile_document.h"
#include "profile_fields.h"
#include "vantor_settings_writer.h"

namespace vantor {

using namespace profile;

namespace {

// The order must match BodyPart's indexes. readBodyPart maps position i to BodyPart::fromIndex(i),
// and the motionType error reads the name back by index().
constexpr const char *bodyPartNames[] = {"auto", "head", "eyebrow", "cheek", "jaw", "shoulder",
                                         "elbow", "hand", "finger", "knee", "foot", "other"};

// Searches the names in order and gathers them as it goes. For an unknown name such as "wrist",
// the error lists all twelve choices.
BodyPart readBodyPart(const QString &name, const QString &path)
{
    QStringList names;
    for (int i = 0; i < int(std::size(bodyPartNames)); ++i) {
        if (name == QLatin1String(bodyPartNames[i]))
            return *BodyPart::fromIndex(i);
        names << QString::fromLatin1(bodyPartNames[i]);
    }
    throw ProfileError(path, QStringLiteral("unknown body part %1 (expected %2)").arg(quoted(name), choiceList(names)));
}

QString readAction(const Json &value, const QString &path)
{
    const QString name = readText(value, path);
    if (!isOneActionName(name))
        throw ProfileError(path, QStringLiteral("unknown action %1").arg(quoted(name)));
    return name;
}

using OneChanges = std::vector<std::function<void(VantorOneModel &)>>;

void readGesture(const Json &value, OneChanges &changes)
{
    ProfileFields gesture(value, QStringLiteral("gesture"));
    if (const Json *v = gesture.optional("gestureBehavior")) {
        std::optional<GestureBehavior> behavior;
        // A JSON null is passed on as an empty optional instead of being rejected.
        if (!v->is_null())
            behavior = readDisplayName<GestureBehavior>(*v, gesture.pathOf("gestureBehavior"), "gesture behaviour");
        changes.push_back([behavior](VantorOneModel &m) { m.setGestureBehavior(behavior); });
    }
    // Kept outside the block so that the motionType check below can compare against the profile's
    // body part.
    std::optional<BodyPart> bodyPart;
    if (const Json *v = gesture.optional("bodyPart")) {
        bodyPart = readBodyPart(readText(*v, gesture.pathOf("bodyPart")), gesture.pathOf("bodyPart"));
        changes.push_back([part = *bodyPart](VantorOneModel &m) { m.setBodyPart(part); });
    }
    if (const Json *v = gesture.optional("gestureSpeed")) {
        // Bounds 25 to 2000 are handed to readRoundedNumber, which throws for a value it refuses.
        const double speed = readRoundedNumber(*v, gesture.pathOf("gestureSpeed"), 25, 2000);
        changes.push_back([speed](VantorOneModel &m) { m.setGestureSpeed(speed); });
    }
    if (const Json *v = gesture.optional("gestureSensitivity")) {
        const auto preset = readDisplayName<PresetThreshold>(*v, gesture.pathOf("gestureSensitivity"), "sensitivity");
        changes.push_back([preset](VantorOneModel &m) { m.setGestureSensitivity(preset); });
    }

    // The choices per body part; only the one of the body part in use is
    // stored on the device, so it must agree with motionType.
    std::map<BodyPart, MotionType> chosen;
    if (const Json *v = gesture.optional("motionTypes")) {
        ProfileFields types(*v, gesture.pathOf("motionTypes"));
        // Looks members up only by the known body-part names; each accepted one is stored under
        // its BodyPart.
        for (const char *name : bodyPartNames) {
            if (const Json *type = types.optional(name))
                chosen.insert_or_assign(readBodyPart(QString::fromLatin1(name), types.pathOf(name)),
                                        readDisplayName<MotionType>(*type, types.pathOf(name), "motion type"));
        }
        types.finish();
        changes.push_back([chosen](VantorOneModel &m) {
            for (const auto &[part, type] : chosen)
                m.setMotionType(part, type);
        });
    }
    // The check runs only when the profile gives bodyPart and motionTypes has an entry for it. For
    // example, bodyPart "jaw" with motionTypes.jaw set to one type and motionType set to another
    // is refused. Without a bodyPart, no check against the model's value is made.
    if (const Json *v = gesture.optional("motionType")) {
        const QString path = gesture.pathOf("motionType");
        const auto type = readDisplayName<MotionType>(*v, path, "motion type");
        if (bodyPart) {
            const auto it = chosen.find(*bodyPart);
            if (it != chosen.end() && !(it->second == type))
                throw ProfileError(path, QStringLiteral("%1 disagrees with gesture.motionTypes.%2 %3")
                                                 .arg(quoted(type.displayName()),
                                                      QString::fromLatin1(bodyPartNames[bodyPart->index()]),
                                                      quoted(it->second.displayName())));
        }
        // The body part in use when applied: the profile's, else the model's.
        changes.push_back([type](VantorOneModel &m) { m.setMotionType(m.bodyPart(), type); });
    }
    gesture.finish();
}

void readOutput(const Json &value, const QString &path, int index, OneChanges &changes)
{
    // The label, status and name members are skipped; none of them is queued as a change.
    ProfileFields output(value, path);
    output.skip("label");
    output.skip("status");
    output.skip("name");
    if (const Json *v = output.optional("actions")) {
        ProfileFields actions(*v, output.pathOf("actions"));
        // Each of the three gestures that is given queues its own setGestureAction for this output
        // index.
        for (const char *gesture : {"single", "double", "triple"}) {
            if (const Json *action = actions.optional(gesture)) {
                const QString name = readAction(*action, actions.pathOf(gesture));
                changes.push_back([index, type = QString::fromLatin1(gesture), name](VantorOneModel &m) {
                    m.setGestureAction(index, type, name);
                });
            }
        }
        actions.finish();
    }
    if (const Json *v = output.optional("singleClickDuration")) {
        // Each duration has its own bounds: single click 25 to 500, double click 100 to 1000,
        // keystroke 25 to 500.
        const double ms = readRoundedNumber(*v, output.pathOf("singleClickDuration"), 25, 500);
        changes.push_back([index, ms](VantorOneModel &m) { m.setBtSingleClickDuration(index, ms); });
    }
    if (const Json *v = output.optional("doubleClickDuration")) {
        const double ms = readRoundedNumber(*v, output.pathOf("doubleClickDuration"), 100, 1000);
        changes.push_back([index, ms](VantorOneModel &m) { m.setBtDoubleClickDuration(index, ms); });
    }
    if (const Json *v = output.optional("keystrokeDuration")) {
        const double ms = readRoundedNumber(*v, output.pathOf("keystrokeDuration"), 25, 500);
        changes.push_back([index, ms](VantorOneModel &m) { m.setBtKeystrokeDuration(index, ms); });
    }
    output.finish();
}

void readJack(const Json &value, OneChanges &changes)
{
    ProfileFields jack(value, QStringLiteral("jack"));
    // jackStatus is device state and is skipped.
    jack.skip("jackStatus");
    using Setter = void (VantorOneModel::*)(JackActivation);
    // Pairs each member name with its setter so that the three activations share one loop. The
    // member-function pointer is called through .* on the model when the change is applied.
    const std::pair<const char *, Setter> activations[] = {
        {"jackSingleActivation", &VantorOneModel::setJackSingleActivation},
        {"jackDoubleActivation", &VantorOneModel::setJackDoubleActivation},
        {"jackTripleActivation", &VantorOneModel::setJackTripleActivation},
    };
    for (const auto &[key, setter] : activations) {
        if (const Json *v = jack.optional(key)) {
            const auto activation = readDisplayName<JackActivation>(*v, jack.pathOf(key), "switch activation");
            changes.push_back([set = setter, activation](VantorOneModel &m) { (m.*set)(activation); });
        }
    }
    if (const Json *v = jack.optional("jackShortSwitchDuration")) {
        const double ms = readRoundedNumber(*v, jack.pathOf("jackShortSwitchDuration"), 25, 475);
        changes.push_back([ms](VantorOneModel &m) { m.setJackShortSwitchDuration(ms); });
    }
    if (const Json *v = jack.optional("jackLongSwitchDuration")) {
        // The long-switch duration accepts 500 to 5000, while the short one above accepts 25 to
        // 475.
        const double ms = readRoundedNumber(*v, jack.pathOf("jackLongSwitchDuration"), 500, 5000);
        changes.push_back([ms](VantorOneModel &m) { m.setJackLongSwitchDuration(ms); });
    }
    jack.finish();
}

} // namespace

bool isOneActionName(const QString &name)
{
    if (name == QLatin1String("None"))
        return true;
    if (VantorSettingsWriter::_mouseActionCode(name))
        return true;
    // The device keeps a key code in one byte.
    const std::optional<int> key = VantorSettingsWriter::_keyActionCode(name);
    // A key action is accepted only when its code lies in 0 to 0xFF.
    return key && *key >= 0 && *key <= 0xFF;
}

OneProfile OneProfile::read(const Json &json)
{
    // Any kind other than one is refused with the same message.
    if (checkProfileHeader(json) != ProfileKind::one)
        throw ProfileError(QStringLiteral("kind"), QStringLiteral("a profile of a Connect, not of a One"));
    OneProfile profile;
    ProfileFields root(json, QString());
    readCommonMembers(root);
    if (const Json *v = root.optional("gesture"))
        readGesture(*v, profile.m_changes);
    if (const Json *v = root.optional("bluetoothDevices")) {
        const QString path = QStringLiteral("bluetoothDevices");
        // readList is given the expected count, and then exactly bluetoothDeviceCount elements are
        // read, each with the path bluetoothDevices[i].
        readList(*v, path, VantorOneModel::bluetoothDeviceCount);
        for (int i = 0; i < VantorOneModel::bluetoothDeviceCount; ++i)
            readOutput((*v)[size_t(i)], elementPath(path, i), i, profile.m_changes);
    }
    if (const Json *v = root.optional("jack"))
        readJack(*v, profile.m_changes);
    root.finish();
    return profile;
}

void OneProfile::applyTo(VantorOneModel &model) const
{
    // Changes run in the order they were read, so a field read later wins over an earlier one that
    // touches the same setting.
    for (const auto &change : m_changes)
        change(model);
}

} // namespace vantor
