/*
 * Holds the Connect's output actions as two id-and-name lists, each built once on first use, and
 * answers name and id lookups over them. Switch ids come in threes per switch number, and
 * switchSlot folds them back to one slot. The selection categories repeat the names of the entries
 * that carry an offeredUnder heading and group them under the same heading strings, so a rename
 * must change both places.
 */
#include "vconnect_output_actions.h"

#include <QHash>

namespace vantor {

namespace {

// Shared by the entries' offeredUnder and the category names, so the two stay equal.
const QString mouseButtons = QStringLiteral("Mouse Buttons");
const QString pressAndHold = QStringLiteral("Mouse Buttons (Press & Hold)");
const QString switches = QStringLiteral("Switches");
const QString manualSwitches = QStringLiteral("Manual Switches");

QList<VConnectOutputActions::Entry> buildBluetoothActions()
{
    QList<VConnectOutputActions::Entry> entries = {
        {5, QStringLiteral("Mouse Cursor"), QStringLiteral("Mouse Cursor")},
        {6, QStringLiteral("Scroll Toggle"), mouseButtons},
        {7, QStringLiteral("Mouse Left Click"), mouseButtons},
        {8, QStringLiteral("Mouse Left Double Click"), mouseButtons},
        {9, QStringLiteral("Mouse Left Hold Toggle"), mouseButtons},
        {10, QStringLiteral("Mouse Left Press & Hold"), pressAndHold},
        {11, QStringLiteral("Mouse Middle Click"), mouseButtons},
        {12, QStringLiteral("Mouse Middle Double Click"), std::nullopt},
        {13, QStringLiteral("Mouse Middle Hold Toggle"), mouseButtons},
        {14, QStringLiteral("Mouse Middle Press & Hold"), pressAndHold},
        {15, QStringLiteral("Mouse Right Click"), mouseButtons},
        {16, QStringLiteral("Mouse Right Double Click"), std::nullopt},
        {17, QStringLiteral("Mouse Right Hold Toggle"), std::nullopt},
        {18, QStringLiteral("Mouse Right Press & Hold"), pressAndHold},
    };
    // Each switch number has three ids: switch, toggle switch, manual switch.
    for (int number = 1; number <= 6; ++number) {
        // Example: switch 3 gives base 19 + 2 * 3 = 25, so 25 is Switch 3, 26 is Toggle Switch 3
        // and 27 is Manual Switch 3; switch 6 ends at 36.
        const int base = VConnectOutputActions::firstSwitchId + (number - 1) * 3;
        entries.append({base, QStringLiteral("Switch %1").arg(number), switches});
        entries.append({base + 1, QStringLiteral("Toggle Switch %1").arg(number), std::nullopt});
        entries.append({base + 2, QStringLiteral("Manual Switch %1").arg(number), manualSwitches});
    }
    return entries;
}

// Linear search that returns the first entry with the id; ids are distinct within each list.
std::optional<QString> nameIn(const QList<VConnectOutputActions::Entry> &entries, qint64 id)
{
    for (const auto &entry : entries) {
        if (entry.id == id)
            return entry.name;
    }
    return std::nullopt;
}

} // namespace

const QList<VConnectOutputActions::Entry> &VConnectOutputActions::bluetoothActions()
{
    static const QList<Entry> entries = buildBluetoothActions();
    return entries;
}

const QList<VConnectOutputActions::Entry> &VConnectOutputActions::systemActions()
{
    static const QList<Entry> entries = {
        {0, QStringLiteral("Pause/Resume"), std::nullopt},
        {1, QStringLiteral("Next Device"), std::nullopt},
        {2, QStringLiteral("Sleep"), std::nullopt},
    };
    return entries;
}

std::optional<QString> VConnectOutputActions::bluetoothName(qint64 id)
{
    return nameIn(bluetoothActions(), id);
}

std::optional<QString> VConnectOutputActions::systemName(qint64 id)
{
    return nameIn(systemActions(), id);
}

std::optional<int> VConnectOutputActions::idForName(const QString &name)
{
    // Built on the first call; the 35 names are distinct across both lists, so no insert
    // overwrites another, and lookup is an exact, case-sensitive match.
    static const QHash<QString, int> ids = [] {
        QHash<QString, int> map;
        for (const auto &entry : bluetoothActions())
            map.insert(entry.name, entry.id);
        for (const auto &entry : systemActions())
            map.insert(entry.name, entry.id);
        return map;
    }();
    const auto it = ids.constFind(name);
    return it != ids.constEnd() ? std::optional<int>(*it) : std::nullopt;
}

std::optional<int> VConnectOutputActions::switchSlot(qint64 id)
{
    // Anything outside 19 to 36, including the system ids and the mouse actions, has no slot.
    if (id < firstSwitchId || id > lastSwitchId)
        return std::nullopt;
    // A switch, its toggle switch and its manual switch share one slot: 25, 26 and 27 all give (id
    // - 19) / 3 = 2.
    return int((id - firstSwitchId) / 3);
}

const QList<VConnectOutputActions::Category> &VConnectOutputActions::selectionCategories()
{
    // Lists exactly the entries that have an offeredUnder heading, but in the screen's order,
    // which differs from id order for the mouse buttons. The two momentary categories hold exactly
    // the names that VConnectBluetoothActionOptions::_isMomentaryActionName accepts.
    static const QList<Category> categories = {
        {QStringLiteral("Mouse Cursor"), CategoryKind::mouseCursor, {QStringLiteral("Mouse Cursor")}},
        {pressAndHold,
         CategoryKind::momentary,
         {QStringLiteral("Mouse Left Press & Hold"), QStringLiteral("Mouse Middle Press & Hold"),
          QStringLiteral("Mouse Right Press & Hold")}},
        {mouseButtons,
         CategoryKind::nonMomentary,
         {QStringLiteral("Mouse Left Click"), QStringLiteral("Mouse Left Hold Toggle"),
          QStringLiteral("Mouse Left Double Click"), QStringLiteral("Mouse Middle Click"),
          QStringLiteral("Mouse Middle Hold Toggle"), QStringLiteral("Mouse Right Click"),
          QStringLiteral("Scroll Toggle")}},
        {switches,
         CategoryKind::nonMomentary,
         {QStringLiteral("Switch 1"), QStringLiteral("Switch 2"), QStringLiteral("Switch 3"), QStringLiteral("Switch 4"),
          QStringLiteral("Switch 5"), QStringLiteral("Switch 6")}},
        {manualSwitches,
         CategoryKind::momentary,
         {QStringLiteral("Manual Switch 1"), QStringLiteral("Manual Switch 2"), QStringLiteral("Manual Switch 3"),
          QStringLiteral("Manual Switch 4"), QStringLiteral("Manual Switch 5"), QStringLiteral("Manual Switch 6")}},
    };
    return categories;
}

QStringList VConnectOutputActions::systemActionNames()
{
    QStringList names;
    // System names in id order: Pause/Resume, Next Device, Sleep.
    for (const auto &entry : systemActions())
        names.append(entry.name);
    return names;
}

} // namespace vantor
