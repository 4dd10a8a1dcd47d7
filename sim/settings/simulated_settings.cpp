/*
 * Keeps one device's settings as JSON and answers settings requests against a schema. handle()
 * leaves requests naming unknown groups to other handlers and consults the per-target fault table.
 * It then lets _handleGroup validate each group into a staged copy of the state, committing and
 * saving that copy only when nothing was rejected. installSimulatedSettings wires an instance into
 * a device as a request handler, and persistSimulatedSettings points every device's instance at a
 * file.
 */
#include "simulated_settings.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>

#include "sim_logging.h"
#include "simulated_central.h"
#include "simulated_connect_settings.h"
#include "simulated_device.h"
#include "simulated_one_settings.h"

namespace vantor::sim {

namespace {

// Every scalar of a reply turned into text: what a confused firmware might send.
Json withWrongTypes(const Json &value)
{
    if (value.is_object()) {
        Json out = Json::object();
        for (const auto &[key, member] : value.items())
            out[key] = withWrongTypes(member);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &element : value)
            out.push_back(withWrongTypes(element));
        return out;
    }
    // Strings become the number 1 and every other scalar its JSON text, so the number 2 becomes
    // the string "2" and no scalar keeps its type.
    return value.is_string() ? Json(1) : Json(value.dump());
}

bool isRead(const Json &value) { return value.is_string() && value.get<std::string>() == "?"; }

// True when every value inside the group's request is "?".
bool isReadOnlyRequest(const Json &value)
{
    if (isRead(value))
        return true;
    if (!value.is_object() || value.empty())
        return false;
    for (const auto &[item, inner] : value.items()) {
        if (!isRead(inner))
            return false;
    }
    return true;
}

} // namespace

SimulatedSettings::SimulatedSettings(SimulatedDevice *device, SettingsSchema schema, Json factoryState)
    : QObject(device), m_device(device), m_schema(std::move(schema)), m_factoryState(std::move(factoryState)),
      m_state(m_factoryState)
{
    setObjectName(QStringLiteral("simulatedSettings"));
}

void SimulatedSettings::setStateFile(const QString &path)
{
    m_stateFile = path;
    QFile file(path);
    // A file that cannot be opened, such as one not yet written, leaves the state as it is; the
    // path stays set, so the next accepted write creates the file.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.readAll();
    Json saved = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    // Only the top-level groups and their JSON types are compared; a parse failure gives a
    // discarded value and fails here, and values inside groups are taken as they are.
    bool sameGroups = saved.is_object() && saved.size() == m_state.size();
    for (const auto &[group, value] : m_state.items())
        sameGroups = sameGroups && saved.contains(group) && saved[group].type() == value.type();
    if (sameGroups)
        m_state = std::move(saved);
    else
        qCWarning(lcSim).noquote() << "sim: ignoring a saved state that does not fit:" << path;
}

std::optional<Json> SimulatedSettings::handle(const Json &request)
{
    if (!request.is_object() || request.empty())
        return std::nullopt;
    // One unknown group leaves the whole request to the next handler, even when its other groups
    // are known.
    for (const auto &[group, value] : request.items()) {
        if (!m_schema.count(group))
            return std::nullopt;
    }

    if (const auto fault = _takeFault(request))
        return _faultReply(*fault, request);

    Outcome outcome;
    // Writes go to this copy; a rejection anywhere discards it, so a request is applied whole or
    // not at all.
    Json staged = m_state;
    bool wrote = false;
    for (const auto &[group, value] : request.items()) {
        _handleGroup(group, m_schema.at(group), value, outcome, staged);
        // Example: {"OD":{"BT0":"?","BT1":{"CD":50}}} reads BT0 and writes BT1, so wrote is true
        // and the reply is the BT0 read plus "RSLT": 0.
        wrote = wrote || !isReadOnlyRequest(value);
    }
    if (outcome.rejected) {
        qCDebug(lcSim).noquote() << "sim: settings request rejected:" << QString::fromStdString(request.dump());
        return Json{{"RSLT", rejectedResult}};
    }
    // The state is saved after each accepted write, even one that stores values already there; a
    // failed save is only logged, and the reply still reports success.
    if (wrote) {
        m_state = std::move(staged);
        if (!m_stateFile.isEmpty()) {
            QSaveFile file(m_stateFile);
            const std::string text = m_state.dump(2);
            if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) < 0 || !file.commit())
                qCWarning(lcSim).noquote() << "sim: cannot save the settings to" << m_stateFile;
        }
    }
    if (outcome.reads.empty())
        return Json{{"RSLT", 0}};
    if (wrote)
        outcome.reads["RSLT"] = 0;
    return outcome.reads;
}

void SimulatedSettings::_handleGroup(const std::string &group, const GroupRules &rules, const Json &value,
                                     Outcome &outcome, Json &staged) const
{
    // Reads come from m_state, not staged, so reading and writing one item in the same request
    // returns the old value.
    const Json &stored = m_state.at(group);
    if (isRead(value)) {
        outcome.reads[group] = stored;
        return;
    }
    if (!value.is_object() || value.empty()) {
        outcome.rejected = true;
        return;
    }
    if (rules.shape == GroupRules::Shape::members) {
        // A plain group: every member is written.
        if (!rules.writable) {
            outcome.rejected = true;
            return;
        }
        for (const auto &[member, v] : value.items()) {
            const auto rule = rules.members.find(member);
            // One unknown or refused member rejects the request; members staged before it are
            // dropped with the rest of the copy.
            if (rule == rules.members.end() || !rule->second.accepts(v)) {
                outcome.rejected = true;
                return;
            }
            staged[group][member] = v;
        }
        return;
    }
    for (const auto &[item, v] : value.items()) {
        // Only existing items can be read or written, so a write never adds an item.
        if (!stored.contains(item)) {
            outcome.rejected = true;
            return;
        }
        if (isRead(v)) {
            outcome.reads[group][item] = stored.at(item);
            continue;
        }
        if (!rules.writable || !_validItemWrite(rules, item, v)) {
            outcome.rejected = true;
            return;
        }
        // A cell list replaces the item's whole array; other items merge the given members into
        // the stored ones.
        if (rules.shape == GroupRules::Shape::cellLists) {
            staged[group][item] = v;
        } else {
            for (const auto &[member, memberValue] : v.items())
                staged[group][item][member] = memberValue;
        }
    }
}

bool SimulatedSettings::_validItemWrite(const GroupRules &rules, const std::string &item, const Json &value) const
{
    if (rules.shape == GroupRules::Shape::cellLists) {
        if (!value.is_array())
            return false;
        // Every value in every cell must pass this one rule; an empty list or an empty cell
        // passes.
        static const MemberRule cellMember = integerIn(-1e6, 1e6);
        for (const Json &cell : value) {
            if (!cell.is_object())
                return false;
            for (const auto &[member, v] : cell.items()) {
                if (!cellMember.accepts(v))
                    return false;
            }
        }
        return true;
    }
    if (!value.is_object() || value.empty())
        return false;
    // Items listed in itemMembers, such as the One's JCK, use their own rules in place of the
    // group's.
    const auto special = rules.itemMembers.find(item);
    const MemberRules &members = special != rules.itemMembers.end() ? special->second : rules.members;
    for (const auto &[member, v] : value.items()) {
        const auto rule = members.find(member);
        if (rule == members.end() || !rule->second.accepts(v))
            return false;
    }
    return true;
}

std::optional<SimSettingsFault> SimulatedSettings::_takeFault(const Json &request)
{
    // A positive remaining count is lowered and the fault erased when it reaches 0; with -1 or 0
    // it is never counted down, so it fails every request.
    const auto take = [this](const std::string &target) -> std::optional<SimSettingsFault> {
        const auto it = m_faults.find(target);
        if (it == m_faults.end())
            return std::nullopt;
        const SimSettingsFault fault = it->second;
        if (it->second.remaining > 0 && --it->second.remaining == 0)
            m_faults.erase(it);
        return fault;
    };
    for (const auto &[group, value] : request.items()) {
        if (value.is_object()) {
            // Within a group, item faults are tried before the group's own; the first match in
            // request order wins, and only that fault is consumed.
            for (const auto &[item, inner] : value.items()) {
                if (const auto fault = take(group + "." + item))
                    return fault;
            }
        }
        if (const auto fault = take(group))
            return fault;
    }
    return std::nullopt;
}

std::optional<Json> SimulatedSettings::_faultReply(const SimSettingsFault &fault, const Json &request)
{
    switch (fault.kind) {
    case SimSettingsFault::Kind::result:
        return Json{{"RSLT", fault.result}};
    case SimSettingsFault::Kind::noReply:
        // A present but discarded value, unlike nullopt, which would leave the request to the next
        // handler.
        return Json(Json::value_t::discarded);
    case SimSettingsFault::Kind::nonJson:
        // The body returned is RSLT 0, but the device fault set here has the device replace it
        // with text that is not JSON.
        m_device->faults().nonJsonReply = true;
        return Json{{"RSLT", 0}};
    case SimSettingsFault::Kind::wrongType: {
        bool readOnly = true;
        for (const auto &[group, value] : request.items())
            readOnly = readOnly && isReadOnlyRequest(value);
        // A request with any write gets RSLT as the text "0"; only requests made only of reads get
        // their values mangled.
        if (!readOnly)
            return Json{{"RSLT", "0"}};
        return withWrongTypes(_readReply(request));
    }
    }
    return std::nullopt;
}

Json SimulatedSettings::_readReply(const Json &request) const
{
    Json reply = Json::object();
    for (const auto &[group, value] : request.items()) {
        const Json &stored = m_state.at(group);
        if (isRead(value)) {
            reply[group] = stored;
            continue;
        }
        // Unlike handle(), unknown items are skipped here rather than rejecting the request.
        for (const auto &[item, inner] : value.items()) {
            if (stored.contains(item))
                reply[group][item] = stored.at(item);
        }
    }
    return reply;
}

SimulatedSettings *installSimulatedSettings(SimulatedDevice *device)
{
    SimulatedSettings *settings = device->kind() == SimulatedDevice::Kind::One ? createSimulatedOneSettings(device)
                                                                               : createSimulatedConnectSettings(device);
    // The handler is stored in the device and may outlive the settings; the guard makes it return
    // nullopt once they are deleted.
    QPointer<SimulatedSettings> guard(settings);
    device->addRequestHandler([guard](const Json &request) -> std::optional<Json> {
        return guard ? guard->handle(request) : std::nullopt;
    });
    return settings;
}

SimulatedSettings *simulatedSettings(SimulatedDevice *device)
{
    return device ? device->findChild<SimulatedSettings *>(QStringLiteral("simulatedSettings"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void persistSimulatedSettings(QObject *central, const QString &directory)
{
    auto *simulated = qobject_cast<SimulatedCentral *>(central);
    if (!simulated)
        return;
    QDir().mkpath(directory);
    for (SimulatedDevice *device : simulated->devices()) {
        if (SimulatedSettings *settings = simulatedSettings(device)) {
            // For example, the id "F1:21:00:00:00:01" gives the file "F1-21-00-00-00-01.json".
            const QString file = device->deviceId().replace(u':', u'-') + QStringLiteral(".json");
            settings->setStateFile(QDir(directory).filePath(file));
        }
    }
}

std::string paddedHostName(const char *name, int padding)
{
    QByteArray bytes(name);
    // "Laptop" with padding 0 is 6 bytes, which encode to 8 Base64 characters.
    bytes.append(QByteArray(padding, '\0'));
    return bytes.toBase64().toStdString();
}

} // namespace vantor::sim
