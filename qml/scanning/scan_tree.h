#pragma once

#include <vector>

#include <QList>
#include <QObject>
#include <QPointer>

namespace vantor::qml {

// One place the scan highlight can rest on.
struct ScanNode {
    enum class Kind {
        Item,     // a control: activating it does what a click does
        Group,    // a card, a section, part of a long list: activating it enters it
        Leave,    // the last item of every group: back to the level above
        Increase, // the adjust mode of a slider
        Decrease,
        Done,
    };
    Kind kind = Kind::Group;
    // The control (Item), the card or section (Group; null for a part of a
    // split list), the slider (adjust mode).
    QPointer<QObject> target;
    // Activating it enters the adjust mode (a slider).
    bool adjustable = false;
    // Stays on its level when the level is split (a screen's Back and Save).
    bool pinned = false;
    std::vector<ScanNode> children;

    bool isGroup() const { return kind == Kind::Group; }
    // The controls in and under it, in scan order.
    QList<QObject *> items() const;
    // The control or group it stands for: its target, or for a part of a
    // list, its first control.
    QObject *identity() const;
};

// A control found on the screen: what it is, and the groups (cards,
// sections) it sits in, outermost first.
struct ScanLeaf {
    QObject *target = nullptr;
    QList<QObject *> groups;
    bool adjustable = false;
    bool pinned = false;
};

// The scan tree of a screen: controls grouped by the groups they sit in, in
// order. A group of one control is that control (entered directly), an empty
// group is left out, each group ends with a Leave item, and a level longer
// than `flatLimit` is split into nested parts chosen so that every control is
// reached in few presses and steps. Pinned controls at a level's start and
// end stay on it; the ones between are split with the larger parts last (a
// screen's first controls are the ones used most).
ScanNode buildScanTree(const QList<ScanLeaf> &leaves, int flatLimit = 6);

// Steps to highlight a control from the first item of `level`: one per move
// and one per group entered. stepsTo() is -1 when the control is not there.
int mostSteps(const ScanNode &level);
int stepsTo(const ScanNode &level, const QObject *target);

} // namespace vantor::qml
