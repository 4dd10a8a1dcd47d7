/*
 * Reads a Connect profile one section at a time (common members, hub, tracers, output devices) and
 * checks each field against the Connect's names and the hub's ranges, throwing ProfileError with
 * the field's path at the first value it refuses. Every accepted field becomes a closure that is
 * appended to m_changes, so read() never touches a model and a refused profile changes nothing.
 * applyTo runs the closures in the order they were read. Output and tracer closures copy the
 * model's current config, edit the copy and hand it back through the model's setter. Keyboard
 * codes are merged with the model's stored codes only at apply time.
 */
#include "connect_profile.h"

#include <array>

#include "profile_document.h"
#include "profile_fields.h"
#include "vconnect_action_switch_input.h"
#include "vconnect_counter_value.h"
#include "vconnect_keyboard_action.h"
#include "vconnect_mouse_cursor_option.h"
#include "vconnect_output_actions.h"

namespace vantor {

using namespace profile;

namespace {

// Changes one output of the model through its setter (the model notifies).
template <typename Edit>
void editOutput(VantorConnectModel &m, const QString &key, Edit edit)
{
    // A null pointer means the model has no output under this key, and the edit is then dropped
    // without an error.
    const OutputDeviceConfig *current = m.getDeviceActions(key);
    if (!current)
        return;
    // The copy is edited rather than *current, and setOutputDevice replaces the output as a whole.
    OutputDeviceConfig output = *current;
    edit(output);
    m.setOutputDevice(key, output);
}

using ConnectChanges = std::vector<std::function<void(VantorConnectModel &)>>;
using Codes = std::array<std::optional<int>, 6>;

// The tracers every hub has, by position; a profile names them in this order.
const QStringList &tracerNames()
{
    // Built once, on the first call, from the tracers of a default-constructed model, so the count
    // and order of names follow that model's defaults.
    static const QStringList names = [] {
        QStringList list;
        const VantorConnectModel model;
        for (const TracerConfig &t : model.tracers())
            list << t.name;
        return list;
    }();
    return names;
}

QStringList outputKeys()
{
    // Bluetooth keys first and the system key last; read() matches outputDevices entries to keys
    // by this position.
    return VantorConnectModel::bluetoothDeviceKeys + QStringList{VantorConnectModel::systemDeviceKey};
}

// A missing member and an explicit null count the same, for fields that must be absent or null.
bool isNull(const Json *value) { return !value || value->is_null(); }

// The same name can map to different ids in the system and bluetooth tables, and an unknown name
// gives nullopt.
std::optional<int> actionId(const QString &name, bool system)
{
    const auto &entries = system ? VConnectOutputActions::systemActions() : VConnectOutputActions::bluetoothActions();
    for (const auto &entry : entries) {
        if (entry.name == name)
            return entry.id;
    }
    return std::nullopt;
}

void readHoldTime(ProfileFields &f, ActionConfig &a)
{
    std::optional<int> counter;
    if (const Json *v = f.optional("counter")) {
        const QString path = f.pathOf("counter");
        // The counter must survive a round trip through VConnectCounterValue unchanged, so an
        // in-range value such as 50 that is not one of the listed steps is refused.
        counter = int(readInteger(*v, path, 0, 200));
        if (VConnectCounterValue::fromRawValue(*counter).rawValue() != *counter)
            throw ProfileError(path, QStringLiteral("%1 is not a hold time (expected 0, 40, 80, 120, 160 or 200)").arg(*counter));
    }
    if (const Json *v = f.optional("holdTime")) {
        const QString path = f.pathOf("holdTime");
        const auto holdTime = readDisplayName<VConnectCounterValue>(*v, path, "hold time");
        // When both are given they must name the same raw value, so letting holdTime overwrite
        // counter changes nothing. When only holdTime is given, it sets the counter.
        if (counter && holdTime.rawValue() != *counter)
            throw ProfileError(path, QStringLiteral("%1 does not match counter %2 (%3)")
                                             .arg(quoted(holdTime.displayName()))
                                             .arg(*counter)
                                             .arg(quoted(VConnectCounterValue::fromRawValue(*counter).displayName())));
        counter = holdTime.rawValue();
    }
    // With neither member the counter is 0, and readMouseCursor requires exactly that.
    a.counter = counter.value_or(0);
}

void readMouseCursor(ProfileFields &f, ActionConfig &a)
{
    const Json *option = f.optional("cursorOption");
    const QString inputPath = f.pathOf("inputName");
    a.inputName = readText(f.required("inputName"), inputPath);
    std::optional<VConnectMouseCursorOption> cursor;
    // With cursorOption given, its token must be known and inputName must equal that option's
    // display name. Without it, inputName alone picks the option by display name. Either way the
    // stored cursorOption is the storage token.
    if (!isNull(option)) {
        const QString path = f.pathOf("cursorOption");
        const QString token = readText(*option, path);
        // The loop does not break, so if two options shared a token the last one would win.
        for (const auto candidate : VConnectMouseCursorOption::orderedOptions()) {
            if (candidate.storageToken() == token)
                cursor = candidate;
        }
        if (!cursor)
            throw ProfileError(path, QStringLiteral("unknown cursor option %1 (expected \"Tilt\" or \"Gyro\")").arg(quoted(token)));
        if (a.inputName != cursor->displayName())
            throw ProfileError(inputPath, QStringLiteral("%1 does not match cursorOption %2 (expected %3)")
                                                  .arg(quoted(a.inputName), quoted(token), quoted(cursor->displayName())));
    } else {
        for (const auto candidate : VConnectMouseCursorOption::orderedOptions()) {
            if (candidate.displayName() == a.inputName)
                cursor = candidate;
        }
        if (!cursor)
            throw ProfileError(inputPath, QStringLiteral("unknown mouse cursor input %1 (expected \"Joystick\" or \"Pointer\")")
                                                  .arg(quoted(a.inputName)));
    }
    a.cursorOption = cursor->storageToken();
    if (!isNull(f.optional("inputIndex")))
        throw ProfileError(f.pathOf("inputIndex"), QStringLiteral("a Mouse Cursor has no input index (expected null)"));
    if (!isNull(f.optional("keyboardKey")))
        throw ProfileError(f.pathOf("keyboardKey"), QStringLiteral("only a switch sends a key (expected null)"));
    // a.counter is already set here only because readAction calls readHoldTime before this
    // function.
    if (a.counter != 0)
        throw ProfileError(f.pathOf("counter"), QStringLiteral("a Mouse Cursor has no hold time (expected 0)"));
}

void readSwitchInput(ProfileFields &f, ActionConfig &a, int outputId)
{
    if (!isNull(f.optional("cursorOption")))
        throw ProfileError(f.pathOf("cursorOption"), QStringLiteral("only a Mouse Cursor has a cursor option (expected null)"));
    const QString inputPath = f.pathOf("inputName");
    a.inputName = readText(f.required("inputName"), inputPath);
    const auto input = VConnectActionSwitchInput::fromDisplayName(a.inputName);
    if (!input)
        throw ProfileError(inputPath, QStringLiteral("unknown input %1").arg(quoted(a.inputName)));
    // inputIndex is optional and only cross-checked. The stored index always comes from the
    // input's name.
    if (const Json *v = f.optional("inputIndex"); !isNull(v)) {
        const QString path = f.pathOf("inputIndex");
        const qint64 index = readInteger(*v, path, 0, VConnectActionSwitchInput::count - 1);
        if (index != input->id())
            throw ProfileError(path, QStringLiteral("%1 does not match inputName %2 (%3)")
                                             .arg(index)
                                             .arg(quoted(a.inputName))
                                             .arg(input->id()));
    }
    a.inputIndex = input->id();
    if (const Json *v = f.optional("keyboardKey"); !isNull(v)) {
        const QString path = f.pathOf("keyboardKey");
        const QString key = readText(*v, path);
        // A key is accepted only on a switch slot. slotCodes relies on this when it dereferences
        // switchSlot without checking.
        if (!VConnectOutputActions::switchSlot(outputId))
            throw ProfileError(path, QStringLiteral("only a switch sends a key (expected null)"));
        if (!VConnectKeyboardAction::codeForName(key))
            throw ProfileError(path, QStringLiteral("unknown key %1").arg(quoted(key)));
        // Only the name is kept here. slotCodes turns it into a code and checks it against the
        // other actions on the same slot.
        a.keyboardKey = key;
    }
}

ActionConfig readAction(const Json &value, const QString &path, bool system)
{
    ProfileFields f(value, path);
    // "active" is accepted and never stored.
    f.skip("active");
    ActionConfig a;
    const QString namePath = f.pathOf("actionName");
    a.actionName = readText(f.required("actionName"), namePath);
    const std::optional<int> id = actionId(a.actionName, system);
    if (!id)
        throw ProfileError(namePath, QStringLiteral("unknown action %1%2")
                                             .arg(quoted(a.actionName), system ? QStringLiteral(" for the system output") : QString()));
    if (const Json *v = f.optional("outputIndex"); !isNull(v)) {
        const QString indexPath = f.pathOf("outputIndex");
        // outputIndex is optional, but when present it must equal the id that actionName resolves
        // to.
        const qint64 index = readInteger(*v, indexPath, 0, VConnectOutputActions::lastSwitchId);
        if (index != *id)
            throw ProfileError(indexPath, QStringLiteral("%1 does not match actionName %2 (%3)").arg(index).arg(quoted(a.actionName)).arg(*id));
    }
    a.outputIndex = *id;
    const QString sourcePath = f.pathOf("source");
    a.source = readText(f.required("source"), sourcePath);
    // The source must be one of the hub's tracer names.
    if (!tracerNames().contains(a.source))
        throw ProfileError(sourcePath, QStringLiteral("unknown tracer %1 (expected %2)").arg(quoted(a.source), choiceList(tracerNames())));
    // Only "immediate" is accepted, and it is not stored in the action.
    if (const Json *v = f.optional("activationTime")) {
        const QString time = readText(*v, f.pathOf("activationTime"));
        if (time != QLatin1String("immediate"))
            throw ProfileError(f.pathOf("activationTime"), QStringLiteral("unknown activation time %1 (expected \"immediate\")").arg(quoted(time)));
    }
    readHoldTime(f, a);
    // The mouse cursor path exists only for bluetooth outputs. A system action always goes through
    // readSwitchInput, even if its id equals mouseCursorId.
    if (!system && *id == VConnectOutputActions::mouseCursorId)
        readMouseCursor(f, a);
    else
        readSwitchInput(f, a, *id);
    f.finish();
    return a;
}

// The key of each switch slot: from keyboardCodes, and from the actions' keys,
// which must agree with them and with each other (a slot holds one key).
Codes slotCodes(const QList<ActionConfig> &actions, const Codes &listed, const QString &path)
{
    // The result starts from the listed codes, and each action with a key fills in its slot. setBy
    // remembers which action first set a slot so the error can name it. For example, if actions[1]
    // and actions[4] put different keys on slot 2, the error is at actions[4] and names actions[1]
    // and switch 3.
    Codes codes = listed;
    Codes fromActions;
    std::array<qsizetype, 6> setBy{};
    for (qsizetype j = 0; j < actions.size(); ++j) {
        const ActionConfig &a = actions[j];
        if (!a.keyboardKey)
            continue;
        // Both dereferences hold because readSwitchInput refused unknown keys and keys on outputs
        // without a switch slot.
        const int slot = *VConnectOutputActions::switchSlot(a.outputIndex.value_or(0));
        const int code = *VConnectKeyboardAction::codeForName(*a.keyboardKey);
        const QString keyPath = memberPath(elementPath(memberPath(path, "actions"), j), "keyboardKey");
        // Switch numbers in this message count from 1 (slot + 1), while the keyboardCodes index in
        // the next message counts from 0.
        if (fromActions[slot] && *fromActions[slot] != code)
            throw ProfileError(keyPath, QStringLiteral("%1 disagrees with the key of actions[%2] on switch %3 (a switch sends one key)")
                                                .arg(quoted(*a.keyboardKey))
                                                .arg(setBy[slot])
                                                .arg(slot + 1));
        if (listed[slot] && *listed[slot] != code)
            throw ProfileError(keyPath, QStringLiteral("%1 (code %2) disagrees with keyboardCodes[%3] (code %4)")
                                                .arg(quoted(*a.keyboardKey))
                                                .arg(code)
                                                .arg(slot)
                                                .arg(*listed[slot]));
        fromActions[slot] = code;
        setBy[slot] = j;
        codes[slot] = code;
    }
    return codes;
}

void readOutput(const Json &value, const QString &path, const QString &key, ConnectChanges &changes)
{
    const bool system = key == VantorConnectModel::systemDeviceKey;
    ProfileFields f(value, path);
    // status and name are accepted and ignored.
    f.skip("status");
    f.skip("name");
    const QString keyPath = f.pathOf("deviceKey");
    // Each entry must carry the key of its position, for example the last entry must be the system
    // key.
    if (const QString given = readText(f.required("deviceKey"), keyPath); given != key)
        throw ProfileError(keyPath, QStringLiteral("expected %1, not %2 (outputs are listed as %3)")
                                            .arg(quoted(key), quoted(given), choiceList(outputKeys())));

    // An absent actions member keeps the model's actions. A present one, even an empty list,
    // replaces them.
    std::optional<QList<ActionConfig>> actions;
    if (const Json *v = f.optional("actions")) {
        const QString actionsPath = f.pathOf("actions");
        readList(*v, actionsPath);
        actions.emplace();
        for (size_t j = 0; j < v->size(); ++j)
            actions->append(readAction((*v)[j], elementPath(actionsPath, qsizetype(j)), system));
    }

    // Every other bluetooth member is skipped here, so the profile may hold them without error,
    // but only actions reach the model.
    if (system) {
        // The hub keeps no other setting of the system output.
        for (const char *member : {"invertScroll", "singleClickDuration", "doubleClickDuration", "keypressDuration",
                                   "deadzones", "keyboardCodes"})
            f.skip(member);
        f.finish();
        if (actions)
            changes.push_back([key, list = *actions](VantorConnectModel &m) { editOutput(m, key, [&](OutputDeviceConfig &o) { o.actions = list; }); });
        return;
    }

    if (const Json *v = f.optional("invertScroll")) {
        const bool invert = readBool(*v, f.pathOf("invertScroll"));
        changes.push_back([key, invert](VantorConnectModel &m) { editOutput(m, key, [&](OutputDeviceConfig &o) { o.invertScroll = invert; }); });
    }
    if (const Json *v = f.optional("singleClickDuration")) {
        // Durations are rounded and must fall within 25 to 500, and 100 to 1000 for a double
        // click.
        const double ms = readRoundedNumber(*v, f.pathOf("singleClickDuration"), 25, 500);
        changes.push_back([key, ms](VantorConnectModel &m) { editOutput(m, key, [&](OutputDeviceConfig &o) { o.singleClickDuration = ms; }); });
    }
    if (const Json *v = f.optional("doubleClickDuration")) {
        const double ms = readRoundedNumber(*v, f.pathOf("doubleClickDuration"), 100, 1000);
        changes.push_back([key, ms](VantorConnectModel &m) { editOutput(m, key, [&](OutputDeviceConfig &o) { o.doubleClickDuration = ms; }); });
    }
    if (const Json *v = f.optional("keypressDuration")) {
        const double ms = readRoundedNumber(*v, f.pathOf("keypressDuration"), 25, 500);
        changes.push_back([key, ms](VantorConnectModel &m) { editOutput(m, key, [&](OutputDeviceConfig &o) { o.keypressDuration = ms; }); });
    }
    if (const Json *v = f.optional("deadzones")) {
        ProfileFields d(*v, f.pathOf("deadzones"));
        for (const char *member : {"xCenter", "yCenter"}) {
            if (const Json *list = d.optional(member)) {
                const QString listPath = d.pathOf(member);
                // Each centre is exactly two numbers, each from -1 to 1. The x flag chooses the
                // xCenter or yCenter member at apply time.
                readList(*list, listPath, 2);
                const QList<double> values = {readNumber((*list)[0], elementPath(listPath, 0), -1.0, 1.0),
                                              readNumber((*list)[1], elementPath(listPath, 1), -1.0, 1.0)};
                const bool x = qstrcmp(member, "xCenter") == 0;
                changes.push_back([key, values, x](VantorConnectModel &m) {
                    editOutput(m, key, [&](OutputDeviceConfig &o) { (x ? o.deadzones.xCenter : o.deadzones.yCenter) = values; });
                });
            }
        }
        for (const char *member : {"xAxis", "yAxis"}) {
            if (const Json *axis = d.optional(member)) {
                // Each axis dead zone is a single number from 0 to 1.
                const double zone = readNumber(*axis, d.pathOf(member), 0.0, 1.0);
                const bool x = qstrcmp(member, "xAxis") == 0;
                changes.push_back([key, zone, x](VantorConnectModel &m) {
                    editOutput(m, key, [&](OutputDeviceConfig &o) { (x ? o.deadzones.xAxis : o.deadzones.yAxis) = zone; });
                });
            }
        }
        d.finish();
    }
    Codes listed;
    if (const Json *v = f.optional("keyboardCodes")) {
        const QString codesPath = f.pathOf("keyboardCodes");
        // keyboardCodes must have exactly six entries. A null entry leaves that slot unset, and
        // any other entry is a code from 0 to 255.
        readList(*v, codesPath, 6);
        for (size_t s = 0; s < 6; ++s) {
            if (!(*v)[s].is_null())
                listed[s] = int(readInteger((*v)[s], elementPath(codesPath, qsizetype(s)), 0, 255));
        }
    }
    f.finish();

    // Computing the codes now makes a disagreement between actions and keyboardCodes refuse the
    // profile before anything is applied.
    const Codes codes = slotCodes(actions.value_or(QList<ActionConfig>()), listed, path);
    // This closure is pushed for every bluetooth output, even when the profile gives neither codes
    // nor actions. The existing actions' keys are then still rewritten from the stored codes.
    changes.push_back([key, codes, actions](VantorConnectModel &m) {
        VantorConnectModel::KeyboardCodes stored = m.keyboardCodes().value(key);
        // Resizing keeps slot indexes 0 to 5 in range when the stored list is shorter. A slot the
        // profile leaves unset keeps the model's code; for example, stored codes with 65 in slot 0
        // and a profile setting only slot 1 to 66 give 65 and 66.
        stored.resize(6);
        for (int s = 0; s < 6; ++s) {
            if (codes[size_t(s)])
                stored[s] = codes[size_t(s)];
        }
        m.setKeyboardCodes(key, stored);
        editOutput(m, key, [&](OutputDeviceConfig &output) {
            if (actions)
                output.actions = *actions;
            // A switch sends the key of its slot, as the hub reports it.
            for (ActionConfig &a : output.actions) {
                // Every action on a switch slot that has a stored code gets the key for that code,
                // overriding the key written in the profile's action.
                const auto slot = VConnectOutputActions::switchSlot(a.outputIndex.value_or(0));
                if (slot && stored[*slot])
                    a.keyboardKey = VConnectKeyboardAction::nameForCode(*stored[*slot]);
            }
        });
    });
}

void readTracer(const Json &value, const QString &path, int index, ConnectChanges &changes)
{
    ProfileFields f(value, path);
    // index is always within range because read() passes only 0 up to the number of tracer names
    // minus 1.
    const QString expected = tracerNames()[index];
    if (const Json *v = f.optional("name")) {
        if (const QString name = readText(*v, f.pathOf("name")); name != expected)
            throw ProfileError(f.pathOf("name"), QStringLiteral("expected %1, not %2 (tracers are listed as %3)")
                                                         .arg(quoted(expected), quoted(name), choiceList(tracerNames())));
    }
    // Each value is read and checked here, at read time, and captured. At apply time the closure
    // copies tracer index from the model, edits it and writes it back, so several fields of one
    // tracer stack up.
    const auto set = [&changes, index](auto change) {
        changes.push_back([index, change](VantorConnectModel &m) {
            TracerConfig tracer = m.tracers().at(index);
            change(tracer);
            m.setTracer(index, tracer);
        });
    };
    if (const Json *v = f.optional("mode"))
        set([mode = readDisplayName<TracerMode>(*v, f.pathOf("mode"), "tracer mode")](TracerConfig &t) { t.mode = mode; });
    if (const Json *v = f.optional("location"))
        set([location = readDisplayName<TracerLocation>(*v, f.pathOf("location"), "location")](TracerConfig &t) {
            t.location = location;
        });
    if (const Json *v = f.optional("sensitivity"))
        set([level = readDisplayName<SensitivityLevel>(*v, f.pathOf("sensitivity"), "sensitivity")](TracerConfig &t) {
            t.sensitivity = level;
        });
    if (const Json *v = f.optional("gestureSpeed"))
        set([ms = readRoundedNumber(*v, f.pathOf("gestureSpeed"), 25, 2000)](TracerConfig &t) { t.gestureSpeed = ms; });
    if (const Json *v = f.optional("motionType"))
        set([type = readDisplayName<MotionType>(*v, f.pathOf("motionType"), "motion type")](TracerConfig &t) {
            t.motionType = type;
        });
    if (const Json *v = f.optional("presetThreshold"))
        set([preset = readDisplayName<PresetThreshold>(*v, f.pathOf("presetThreshold"), "sensitivity range")](TracerConfig &t) {
            t.presetThreshold = preset;
        });
    if (const Json *v = f.optional("gestureProcessing"))
        set([processing = readDisplayName<GestureProcessing>(*v, f.pathOf("gestureProcessing"), "gesture processing")](
                    TracerConfig &t) { t.gestureProcessing = processing; });
    if (const Json *v = f.optional("rangeOfMotion")) {
        ProfileFields r(*v, f.pathOf("rangeOfMotion"));
        // Member pointers map each JSON name to its field of RangeOfMotion. Each angle is rounded
        // and must fall within 2 to 90.
        const std::pair<const char *, double RangeOfMotion::*> angles[] = {
            {"tiltUp", &RangeOfMotion::tiltUp},           {"tiltDown", &RangeOfMotion::tiltDown},
            {"tiltLeft", &RangeOfMotion::tiltLeft},       {"tiltRight", &RangeOfMotion::tiltRight},
            {"yawNegative", &RangeOfMotion::yawNegative}, {"yawPositive", &RangeOfMotion::yawPositive},
        };
        for (const auto &[name, field] : angles) {
            if (const Json *angle = r.optional(name))
                set([member = field, degrees = readRoundedNumber(*angle, r.pathOf(name), 2, 90)](TracerConfig &t) {
                    t.rangeOfMotion.*member = degrees;
                });
        }
        r.finish();
    }
    f.finish();
}

void readHub(const Json &value, ConnectChanges &changes)
{
    ProfileFields f(value, QStringLiteral("hub"));
    // A null volumeLevel is accepted and passes an empty level to the setter. Leaving the member
    // out keeps the model's value.
    if (const Json *v = f.optional("volumeLevel")) {
        std::optional<VolumeLevel> level;
        if (!v->is_null())
            level = readDisplayName<VolumeLevel>(*v, f.pathOf("volumeLevel"), "volume");
        changes.push_back([level](VantorConnectModel &m) { m.setVolumeLevel(level); });
    }
    if (const Json *v = f.optional("feedbackLed")) {
        std::optional<FeedbackLed> led;
        // A null feedbackLed leaves led empty, and that empty value is still passed to
        // setFeedbackLed.
        if (const auto text = readOptionalText(*v, f.pathOf("feedbackLed"))) {
            if (*text != QLatin1String("on") && *text != QLatin1String("off"))
                throw ProfileError(f.pathOf("feedbackLed"), QStringLiteral("unknown light setting %1 (expected \"on\" or \"off\")").arg(quoted(*text)));
            led = *text == QLatin1String("on") ? FeedbackLed::on : FeedbackLed::off;
        }
        changes.push_back([led](VantorConnectModel &m) { m.setFeedbackLed(led); });
    }
    if (const Json *v = f.optional("mouseSensitivity")) {
        // Mouse sensitivity is rounded and must fall within 1 to 15, and scroll sensitivity within
        // 1 to 5.
        const double speed = readRoundedNumber(*v, f.pathOf("mouseSensitivity"), 1, 15);
        changes.push_back([speed](VantorConnectModel &m) { m.setMouseSensitivity(speed); });
    }
    if (const Json *v = f.optional("scrollSensitivity")) {
        const double speed = readRoundedNumber(*v, f.pathOf("scrollSensitivity"), 1, 5);
        changes.push_back([speed](VantorConnectModel &m) { m.setScrollSensitivity(speed); });
    }
    if (const Json *v = f.optional("operatingSystem")) {
        const auto system = readDisplayName<OperatingSystem>(*v, f.pathOf("operatingSystem"), "operating system");
        changes.push_back([system](VantorConnectModel &m) { m.setOperatingSystem(system); });
    }
    f.finish();
}

} // namespace

ConnectProfile ConnectProfile::read(const Json &json)
{
    // Any kind other than connect is refused before a single member is read.
    if (checkProfileHeader(json) != ProfileKind::connect)
        throw ProfileError(QStringLiteral("kind"), QStringLiteral("a profile of a One, not of a Connect"));
    ConnectProfile profile;
    // The empty root path makes error paths start at the top-level member names.
    ProfileFields root(json, QString());
    readCommonMembers(root);
    if (const Json *v = root.optional("hub"))
        readHub(*v, profile.m_changes);
    if (const Json *v = root.optional("tracers")) {
        const QString path = QStringLiteral("tracers");
        // tracers must have exactly one entry per tracer name, matched by position, so a profile
        // cannot set just one tracer by leaving the others out.
        readList(*v, path, tracerNames().size());
        for (int i = 0; i < int(tracerNames().size()); ++i)
            readTracer((*v)[size_t(i)], elementPath(path, i), i, profile.m_changes);
    }
    if (const Json *v = root.optional("outputDevices")) {
        const QString path = QStringLiteral("outputDevices");
        const QStringList keys = outputKeys();
        // Likewise outputDevices must list every output key in order, with the system output last.
        readList(*v, path, keys.size());
        for (int i = 0; i < int(keys.size()); ++i)
            readOutput((*v)[size_t(i)], elementPath(path, i), keys[i], profile.m_changes);
    }
    root.finish();
    return profile;
}

void ConnectProfile::applyTo(VantorConnectModel &model) const
{
    // The changes run in read order: hub, then tracers, then outputs. Each closure reads the model
    // afresh, so later edits to the same tracer or output build on earlier ones.
    for (const auto &change : m_changes)
        change(model);
}

} // namespace vantor
