/*
 * Plans and performs writing a profile to a device as an ordered list of named groups. Each Step
 * pairs a name, a pattern of the profile field paths it carries, and a writer coroutine.
 * changedGroups runs every step's writer against a RecordingSender for the current model and for
 * the target, and keeps only the steps whose requests differ, attaching the matching field
 * changes. forOne and forConnect build the step lists; forConnect also refuses unsendable switch
 * keys and reorders mappings around switch keys. write sends the groups in order and stops at the
 * first failure. Groups keep a pointer to the target model, so it must outlive the plan's writes.
 */
#include "profile_apply.h"

#include <algorithm>
#include <stdexcept>

#include <QRegularExpression>

#include "profile_error.h"
#include "profile_fields.h"
#include "profile_logging.h"
#include "settings_group_writes.h"
#include "settings_profile.h"
#include "switch_rekeying.h"
#include "vantor_connect_writer.h"
#include "vconnect_keyboard_action.h"
#include "vconnect_output_actions.h"

namespace vantor {

using profile::elementPath;
using profile::memberPath;

namespace {

// Answers every write with success at once and keeps the requests: running a
// writer over it yields, without waiting, exactly what the writer would send.
class RecordingSender : public BleRequestSender {
public:
    // Requests are kept in the order the writer sent them, so two recordings compare equal only
    // when order and contents match.
    QList<Json> requests;

    QCoro::Task<std::optional<Json>> sendJsonRequest(Json request, std::optional<int> designator) override
    {
        Q_UNUSED(designator);
        requests << std::move(request);
        co_return Json{{"RSLT", 0}};
    }
};

template <typename Model>
struct Step {
    QString name;
    QRegularExpression fields; // the profile fields this write carries
    std::function<QCoro::Task<bool>(VantorSettingsWriter *, Model *)> write;
};

template <typename Model>
QList<Json> requestsOf(const Step<Model> &step, Model &model)
{
    RecordingSender sender;
    VantorSettingsWriter writer(&sender);
    const auto task = step.write(&writer, &model);
    // The sender answers at once, so a writer that is still suspended is waiting on something
    // else, and its recording would be incomplete.
    if (!task.isReady())
        throw std::logic_error("a settings writer waited while its requests were recorded");
    return sender.requests;
}

template <typename Model>
std::vector<ProfileWritePlan::Group> changedGroups(const std::vector<Step<Model>> &steps, Model &current, Model &target)
{
    const QList<ProfileFieldChange> fields = profileFieldChanges(settingsProfile(current), settingsProfile(target));
    std::vector<ProfileWritePlan::Group> groups;
    for (const Step<Model> &step : steps) {
        // A step is skipped when both models yield identical requests, even if some of its fields
        // differ. A kept group may also end up with no field changes when no changed path matches
        // its pattern.
        if (requestsOf(step, current) == requestsOf(step, target))
            continue;
        ProfileWritePlan::Group group;
        group.name = step.name;
        for (const ProfileFieldChange &field : fields) {
            if (step.fields.match(field.path).hasMatch())
                group.fields << field;
        }
        // Captures the target by pointer, so the group writes whatever the target holds when it
        // runs.
        group.write = [write = step.write, model = &target](VantorSettingsWriter *writer) { return write(writer, model); };
        qCDebug(lcProfile).noquote() << "to write:" << group.name << group.fields.size() << "fields";
        groups.push_back(std::move(group));
    }
    return groups;
}

QRegularExpression pattern(const QString &text)
{
    // Anchors the pattern so it must match the whole field path, not just a part of it.
    return QRegularExpression(QLatin1Char('^') + text + QLatin1Char('$'));
}

// The writes, as coroutines of their own: a coroutine must not live in a
// closure that may move.
QCoro::Task<bool> writeTracerMetadata(VantorSettingsWriter *w, VantorConnectModel *m, int index)
{
    co_return co_await VantorConnectWriter(w).writeTracerMetadata(index, m->tracers().at(index));
}

QCoro::Task<bool> writeTracerGesture(VantorSettingsWriter *w, VantorConnectModel *m, int index)
{
    co_return co_await VantorConnectWriter(w).writeTracerGestureSettings(index, m->tracers().at(index));
}

QCoro::Task<bool> writeTracerProportional(VantorSettingsWriter *w, VantorConnectModel *m, int index)
{
    co_return co_await VantorConnectWriter(w).writeTracerProportionalSettings(index, m->tracers().at(index));
}

QCoro::Task<bool> writeMappings(VantorSettingsWriter *w, VantorConnectModel *m, QString key)
{
    // Expects the model to hold an output for key, since the result of getDeviceActions is
    // dereferenced.
    co_return co_await VantorConnectWriter(w).writeOutputMappings(key, m->getDeviceActions(key)->actions, m);
}

QCoro::Task<bool> writeOutputAdvanced(VantorSettingsWriter *w, VantorConnectModel *m, QString key)
{
    co_return co_await VantorConnectWriter(w).writeOutputDeviceAdvanced(m, key);
}

QCoro::Task<bool> writeOutputDevice(VantorSettingsWriter *w, VantorConnectModel *m, int index, QString key)
{
    co_return co_await VantorConnectWriter(w).writeBluetoothOutputDevice(index, *m->getDeviceActions(key));
}

// The switch keys as the model holds them, written through the writer of the
// actions' keys: one "Switch n" per slot that has a key.
QList<ActionConfig> switchKeyActions(const VantorConnectModel &model, const QString &key)
{
    QList<ActionConfig> actions;
    const VantorConnectModel::KeyboardCodes codes = model.keyboardCodes().value(key);
    // At most six slots are read. Slot s maps to output index firstSwitchId + 3*s; for example,
    // slot 2 gives firstSwitchId + 6. Empty slots and codes the key table cannot name are left
    // out.
    for (int slot = 0; slot < codes.size() && slot < 6; ++slot) {
        if (!codes[slot])
            continue;
        ActionConfig a;
        a.outputIndex = VConnectOutputActions::firstSwitchId + 3 * slot;
        a.actionName = *VConnectOutputActions::bluetoothName(*a.outputIndex);
        a.keyboardKey = VConnectKeyboardAction::nameForCode(*codes[slot]);
        if (a.keyboardKey)
            actions << a;
    }
    return actions;
}

QCoro::Task<bool> writeSwitchKeys(VantorSettingsWriter *w, VantorConnectModel *m, QString key)
{
    co_return co_await VantorConnectWriter(w).writeKeyboardActions(key, switchKeyActions(*m, key));
}

QCoro::Task<bool> writeMappingsOf(VantorSettingsWriter *w, VantorConnectModel *m, QString key, QList<ActionConfig> actions)
{
    co_return co_await VantorConnectWriter(w).writeOutputMappings(std::move(key), std::move(actions), m);
}

// Switch keys written while the hub still maps a switch they give another
// key would bind that mapped switch to a key nobody chose, should the write
// stop after the keys. Where the hub maps such a switch, the output's
// mappings without it go before the keys, and all its mappings after them.
std::vector<ProfileWritePlan::Group> withSwitchesUnmappedFirst(std::vector<ProfileWritePlan::Group> groups,
                                                               const VantorConnectModel &current, VantorConnectModel &target)
{
    const QStringList keys = target.outputDeviceKeys();
    for (int k = 0; k < int(keys.size()); ++k) {
        const QString &key = keys[k];
        const QString output = elementPath(QStringLiteral("outputDevices"), k);
        const auto named = [&groups](const QString &name) {
            return std::find_if(groups.begin(), groups.end(), [&name](const ProfileWritePlan::Group &g) { return g.name == name; });
        };
        const auto switchKeys = named(output + QStringLiteral(".switchKeys"));
        const OutputDeviceConfig *held = current.getDeviceActions(key);
        const OutputDeviceConfig *wanted = target.getDeviceActions(key);
        // Only outputs that have a switch-key group and hold mappings in both models are
        // considered.
        if (switchKeys == groups.end() || !held || !wanted)
            continue;
        const QList<ActionConfig> keyActions = switchKeyActions(target, key);
        // When filtering the held mappings removes none of them, the order of groups stays as it
        // is.
        if (withoutRekeyedSwitches(held->actions, keyActions, current, key).size() == held->actions.size())
            continue;
        const QList<ActionConfig> first = withoutRekeyedSwitches(wanted->actions, keyActions, current, key);
        ProfileWritePlan::Group unmapped;
        unmapped.name = output + QStringLiteral(".actionsBeforeKeys");
        unmapped.write = [model = &target, key, first](VantorSettingsWriter *w) { return writeMappingsOf(w, model, key, first); };
        // The position is taken before any insert, so both inserts are made relative to the
        // switch-key group.
        const qsizetype at = switchKeys - groups.begin();
        // When the mappings did not change, a full-mappings group is still added after the keys to
        // restore the switches unmapped before them. Inserting at at+1 and then at at gives the
        // order actionsBeforeKeys, switchKeys, actions. An existing actions group keeps the place
        // forConnect gave it, which is after switchKeys.
        if (named(output + QStringLiteral(".actions")) == groups.end()) {
            // The mappings are the same but for the switches unmapped first.
            ProfileWritePlan::Group mappings;
            mappings.name = output + QStringLiteral(".actions");
            mappings.write = [model = &target, key](VantorSettingsWriter *w) { return writeMappings(w, model, key); };
            groups.insert(groups.begin() + at + 1, std::move(mappings));
        }
        groups.insert(groups.begin() + at, std::move(unmapped));
    }
    return groups;
}

void flatten(const Json &value, const QString &path, QList<std::pair<QString, Json>> &leaves)
{
    // An empty object or array is kept as a leaf of its own, so its appearing or disappearing
    // still shows up as a change.
    if (value.is_object() && !value.empty()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            flatten(it.value(), memberPath(path, it.key().c_str()), leaves);
    } else if (value.is_array() && !value.empty()) {
        for (size_t i = 0; i < value.size(); ++i)
            flatten(value[i], elementPath(path, qsizetype(i)), leaves);
    } else {
        leaves.append({path, value});
    }
}

// Fields that no write carries: the device's identity and state, and values
// shown for reading only.
bool isDerived(const QString &path)
{
    // Matches top-level identity fields, anything under device or backup, jack.jackStatus, and any
    // path ending in a read-only member. For example, "tracers[0].label" and "device.serial" are
    // derived.
    static const QRegularExpression derived(
            QStringLiteral(R"(^(format|version|kind|device\..*|backup\..*|jack\.jackStatus)$|\.(active|holdTime|label|status|name)$)"));
    return derived.match(path).hasMatch();
}

} // namespace

QList<ProfileFieldChange> profileFieldChanges(const Json &before, const Json &after)
{
    QList<std::pair<QString, Json>> beforeLeaves;
    QList<std::pair<QString, Json>> afterLeaves;
    flatten(before, QString(), beforeLeaves);
    flatten(after, QString(), afterLeaves);
    QHash<QString, Json> beforeByPath;
    for (const auto &[path, value] : beforeLeaves)
        beforeByPath.insert(path, value);
    const Json absent(Json::value_t::discarded);

    QList<ProfileFieldChange> changes;
    QSet<QString> seen;
    // The first pass finds changed and added leaves; the second finds leaves present only before,
    // whose after-value is absent. Derived paths are never reported.
    for (const auto &[path, value] : afterLeaves) {
        seen.insert(path);
        const Json old = beforeByPath.value(path, absent);
        if (!isDerived(path) && !(old == value))
            changes.append({path, old, value});
    }
    for (const auto &[path, value] : beforeLeaves) {
        if (!seen.contains(path) && !isDerived(path))
            changes.append({path, value, absent});
    }
    return changes;
}

ProfileWritePlan ProfileWritePlan::forOne(VantorOneModel &current, VantorOneModel &target)
{
    using S = Step<VantorOneModel>;
    std::vector<S> steps;
    // bodyPart is matched by both gesture patterns, so a bodyPart change is listed in each of the
    // two groups that writes.
    steps.push_back({QStringLiteral("gesture"), pattern(QStringLiteral(R"(gesture\.(gestureBehavior|bodyPart|gestureSpeed))")),
                     group_writes::oneGesture});
    steps.push_back({QStringLiteral("gestureAdvanced"),
                     pattern(QStringLiteral(R"(gesture\.(bodyPart|motionType|gestureSensitivity|motionTypes\..*))")),
                     group_writes::oneGestureAdvanced});
    for (int i = 0; i < VantorOneModel::bluetoothDeviceCount; ++i) {
        const QString name = elementPath(QStringLiteral("bluetoothDevices"), i);
        // The name is escaped because its brackets would otherwise be read as a character class.
        steps.push_back({name, pattern(QRegularExpression::escape(name) + QStringLiteral(R"(\..*)")),
                         [i](VantorSettingsWriter *w, VantorOneModel *m) { return group_writes::oneOutput(w, m, i); }});
    }
    steps.push_back({QStringLiteral("jack"), pattern(QStringLiteral(R"(jack\..*)")), group_writes::oneJack});

    ProfileWritePlan plan;
    plan.m_groups = changedGroups(steps, current, target);
    return plan;
}

ProfileWritePlan ProfileWritePlan::forConnect(VantorConnectModel &current, VantorConnectModel &target)
{
    // A switch key the writers cannot name cannot be sent.
    for (int i = 0; i < int(VantorConnectModel::bluetoothDeviceKeys.size()); ++i) {
        const QString &key = VantorConnectModel::bluetoothDeviceKeys[i];
        const auto before = current.keyboardCodes().value(key);
        const auto after = target.keyboardCodes().value(key);
        for (int slot = 0; slot < after.size(); ++slot) {
            if (after[slot] && before.value(slot) != after[slot] && !VConnectKeyboardAction::nameForCode(*after[slot]))
                throw ProfileError(QStringLiteral("outputDevices[%1].keyboardCodes[%2]").arg(i).arg(slot),
                                   QStringLiteral("code %1 is no key a switch can be given").arg(*after[slot]));
        }
    }

    using S = Step<VantorConnectModel>;
    std::vector<S> steps;
    steps.push_back({QStringLiteral("hub"), pattern(QStringLiteral(R"(hub\.(volumeLevel|feedbackLed))")), group_writes::hub});
    // Tracer steps come from the target's tracer count.
    const int tracerCount = int(target.tracers().size());
    for (int i = 0; i < tracerCount; ++i) {
        const QString tracer = QRegularExpression::escape(elementPath(QStringLiteral("tracers"), i));
        steps.push_back({elementPath(QStringLiteral("tracers"), i) + QStringLiteral(".metadata"),
                         pattern(tracer + QStringLiteral(R"(\.(mode|location))")),
                         [i](VantorSettingsWriter *w, VantorConnectModel *m) { return writeTracerMetadata(w, m, i); }});
    }
    // All tracers' metadata groups come first, then each tracer's gesture group and proportional
    // group in turn.
    for (int i = 0; i < tracerCount; ++i) {
        const QString tracer = QRegularExpression::escape(elementPath(QStringLiteral("tracers"), i));
        steps.push_back({elementPath(QStringLiteral("tracers"), i) + QStringLiteral(".gesture"),
                         pattern(tracer + QStringLiteral(R"(\.(sensitivity|gestureSpeed|motionType|presetThreshold|gestureProcessing))")),
                         [i](VantorSettingsWriter *w, VantorConnectModel *m) { return writeTracerGesture(w, m, i); }});
        steps.push_back({elementPath(QStringLiteral("tracers"), i) + QStringLiteral(".proportional"),
                         pattern(tracer + QStringLiteral(R"(\.rangeOfMotion\..*)")),
                         [i](VantorSettingsWriter *w, VantorConnectModel *m) { return writeTracerProportional(w, m, i); }});
    }
    // An output's switch keys go before its mappings (see withSwitchesUnmappedFirst).
    const QStringList keys = target.outputDeviceKeys();
    for (int k = 0; k < int(keys.size()); ++k) {
        const QString &key = keys[k];
        const QString output = elementPath(QStringLiteral("outputDevices"), k);
        const QString escaped = QRegularExpression::escape(output);
        // Only Bluetooth outputs have switch keys; their group is pushed before the same output's
        // actions group.
        if (VantorConnectModel::bluetoothDeviceKeys.contains(key)) {
            steps.push_back({output + QStringLiteral(".switchKeys"),
                             pattern(escaped + QStringLiteral(R"(\.(keyboardCodes\[\d\]|actions\[\d+\]\.keyboardKey))")),
                             [key](VantorSettingsWriter *w, VantorConnectModel *m) { return writeSwitchKeys(w, m, key); }});
        }
        steps.push_back({output + QStringLiteral(".actions"), pattern(escaped + QStringLiteral(R"(\.actions.*)")),
                         [key](VantorSettingsWriter *w, VantorConnectModel *m) { return writeMappings(w, m, key); }});
    }
    for (int i = 0; i < int(VantorConnectModel::bluetoothDeviceKeys.size()); ++i) {
        const QString key = VantorConnectModel::bluetoothDeviceKeys[i];
        if (!target.getDeviceActions(key))
            continue;
        // The output index is the key's position in the target's output keys, the same position
        // the actions groups use.
        const QString output = elementPath(QStringLiteral("outputDevices"), int(keys.indexOf(key)));
        const QString escaped = QRegularExpression::escape(output);
        steps.push_back({output + QStringLiteral(".advanced"),
                         pattern(QStringLiteral(R"(hub\.(mouseSensitivity|scrollSensitivity|operatingSystem)|)") + escaped
                                 + QStringLiteral(R"(\.(singleClickDuration|doubleClickDuration|keypressDuration))")),
                         [key](VantorSettingsWriter *w, VantorConnectModel *m) { return writeOutputAdvanced(w, m, key); }});
        steps.push_back({output + QStringLiteral(".scrollAndDeadzones"),
                         pattern(escaped + QStringLiteral(R"(\.(invertScroll|deadzones\..*))")),
                         [i, key](VantorSettingsWriter *w, VantorConnectModel *m) { return writeOutputDevice(w, m, i, key); }});
    }

    ProfileWritePlan plan;
    plan.m_groups = withSwitchesUnmappedFirst(changedGroups(steps, current, target), current, target);
    return plan;
}

QCoro::Task<ProfileWritePlan::Result> ProfileWritePlan::write(BleRequestSender *sender,
                                                              std::function<void(const QString &group)> onWritten) const
{
    Result result;
    VantorSettingsWriter writer(sender);
    for (size_t i = 0; i < m_groups.size(); ++i) {
        bool ok = false;
        QString failure;
        try {
            // A false result and a thrown exception both stop the plan; the exception's text
            // becomes the failure.
            ok = co_await m_groups[i].write(&writer);
            if (!ok)
                failure = QStringLiteral("the device did not accept the write");
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        if (!ok) {
            qCDebug(lcProfile).noquote() << "write of" << m_groups[i].name << "failed:" << failure;
            // The failed group and every group after it are reported as not written.
            for (size_t j = i; j < m_groups.size(); ++j)
                result.notWritten << m_groups[j].name;
            result.failure = failure;
            co_return result;
        }
        result.written << m_groups[i].name;
        // Called only after a group succeeds, in plan order.
        if (onWritten)
            onWritten(m_groups[i].name);
    }
    co_return result;
}

} // namespace vantor
