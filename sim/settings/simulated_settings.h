#pragma once

#include <map>
#include <optional>
#include <string>

#include <QObject>

#include "json.h"
#include "settings_schema.h"
#include "sim_settings_fault.h"

namespace vantor::sim {

class SimulatedDevice;

// A host name as the devices store it: Base64 of UTF-8, padded with NULs.
std::string paddedHostName(const char *name, int padding);

// The settings groups of a simulated device, kept as plain JSON device state.
// Answers reads of a group ({"G":"?"}) or of items ({"G":{"I":"?"}}), applies
// writes of the named members and replies {"RSLT":0}; a write the device would
// not take (unknown group, item or member, wrong type, out of range) is
// rejected with {"RSLT":8} and changes nothing. Requests naming a group it
// does not know are left to the device's next handler.
class SimulatedSettings : public QObject {
    Q_OBJECT
public:
    static constexpr int rejectedResult = 8; // invalid parameter

    SimulatedSettings(SimulatedDevice *device, SettingsSchema schema, Json factoryState);

    // The device state; tests may change it freely (including to wrong types).
    Json &state() { return m_state; }
    void resetToFactory() { m_state = m_factoryState; }

    // Keeps the state in a JSON file: loaded now when the file holds a state
    // of the same groups, written after every accepted write. Lets separate
    // runs of a tool share one simulated device.
    void setStateFile(const QString &path);

    // Failure of a group ("DC") or of one item ("OD.BT1"); an item's fault
    // wins over its group's.
    void setFault(const std::string &target, SimSettingsFault fault) { m_faults[target] = fault; }
    void clearFault(const std::string &target) { m_faults.erase(target); }
    void clearFaults() { m_faults.clear(); }

    std::optional<Json> handle(const Json &request);

private:
    struct Outcome {
        bool rejected = false;
        Json reads = Json::object();
    };

    std::optional<SimSettingsFault> _takeFault(const Json &request);
    std::optional<Json> _faultReply(const SimSettingsFault &fault, const Json &request);
    void _handleGroup(const std::string &group, const GroupRules &rules, const Json &value, Outcome &outcome,
                      Json &staged) const;
    bool _validItemWrite(const GroupRules &rules, const std::string &item, const Json &value) const;
    Json _readReply(const Json &request) const;

    SimulatedDevice *m_device;
    SettingsSchema m_schema;
    Json m_factoryState;
    Json m_state;
    std::map<std::string, SimSettingsFault> m_faults;
    QString m_stateFile;
};

// Installs the settings of the device's kind on it (as its next request
// handler) and returns them; the device owns them.
SimulatedSettings *installSimulatedSettings(SimulatedDevice *device);
// The settings installed on a device, or null.
SimulatedSettings *simulatedSettings(SimulatedDevice *device);
// Keeps the settings of every device of the central in the directory, one
// file per device ("<device id>.json", colons replaced).
void persistSimulatedSettings(QObject *central, const QString &directory);

} // namespace vantor::sim
