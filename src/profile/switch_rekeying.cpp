/*
 * Drops switch mappings from an output's action list when the switch keys about to be written
 * would move a switch that the hub currently uses to another key. The keys come from the Connect
 * writer's own key builder, so the comparison uses exactly what it would send.
 */
#include "switch_rekeying.h"

#include <algorithm>
#include <optional>
#include <string>

#include "vantor_connect_writer.h"
#include "vconnect_output_actions.h"

namespace vantor {

namespace {

std::optional<int> switchSlotOfAction(const ActionConfig &action)
{
    // An action name with no known id is looked up as id 0.
    return VConnectOutputActions::switchSlot(VConnectOutputActions::idForName(action.actionName).value_or(0));
}

} // namespace

QList<ActionConfig> withoutRekeyedSwitches(const QList<ActionConfig> &actions, const QList<ActionConfig> &keyActions,
                                           const VantorConnectModel &held, const QString &key)
{
    const Json written = VantorConnectWriter::_buildKeyboardCodes(keyActions);
    const VantorConnectModel::KeyboardCodes heldCodes = held.keyboardCodes().value(key);
    const OutputDeviceConfig *heldOutput = held.getDeviceActions(key);
    QList<int> rekeyed;
    for (auto it = written.begin(); it != written.end(); ++it) {
        // Drops the key's first character and reads the rest as a 1-based switch number, so a key
        // numbered 3 gives slot 2.
        const int slot = std::stoi(it.key().substr(1)) - 1;
        const bool inUse = heldOutput && std::any_of(heldOutput->actions.begin(), heldOutput->actions.end(),
                                                     [slot](const ActionConfig &a) { return switchSlotOfAction(a) == slot; });
        // A slot counts as rekeyed only if the held output maps that switch and the held key code
        // differs from the one about to be written.
        if (inUse && heldCodes.value(slot) != std::optional<int>(it.value().get<int>()))
            rekeyed << slot;
    }
    QList<ActionConfig> kept = actions;
    // Only switch actions on rekeyed slots are removed. Other actions and switches with unchanged
    // keys stay in their order.
    kept.removeIf([&rekeyed](const ActionConfig &action) {
        const auto slot = switchSlotOfAction(action);
        return slot && rekeyed.contains(*slot);
    });
    return kept;
}

} // namespace vantor
