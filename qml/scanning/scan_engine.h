#pragma once

#include <vector>

#include <QObject>
#include <QPointer>

#include "scan_clock.h"
#include "scan_timing.h"
#include "scan_tree.h"

namespace vantor::qml {

// The rules of switch scanning over a scan tree, without a window: where the
// highlight is, how it moves by itself (automatic scanning) or by a switch
// (step scanning), what a press does, loops and the pause after them, the
// hold time, ignored repeats, and the adjust mode of a slider.
//
// The owner gives the tree (setTree) and the presses; it carries out what
// the engine asks: activated() a control, adjusted() a slider. Before every
// move it may refresh the tree (aboutToMove), so the highlight follows the
// screen as it changes.
class ScanEngine : public QObject {
    Q_OBJECT
public:
    enum class Mode { Off, Automatic, Step };
    Q_ENUM(Mode)
    enum class Switch { Select, Move };

    explicit ScanEngine(ScanClock *clock, QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    const ScanTiming &timing() const { return m_timing; }
    void setTiming(const ScanTiming &timing);
    // Whether automatic scanning pauses after its loops (a screen that ends
    // by itself, the test pad, keeps it going so one press always acts).
    bool pausing() const { return m_pausing; }
    void setPausing(bool pausing);

    // Replaces the tree. `scope` is what the tree covers (the screen, or a
    // dialog scanned alone while open): a new scope starts at its first item
    // and the highlight returns to where it was once the earlier scope comes
    // back; within one scope the highlight stays on the same control or
    // group, or starts again at the top when that is gone.
    //
    // Where the place is gone (a section opened, a return from another
    // screen), the highlight goes to the control used last that is there.
    void setTree(ScanNode root, const QObject *scope);
    const ScanNode &tree() const { return m_root; }
    const QObject *scope() const { return m_scope; }

    void press(Switch which);
    void release(Switch which);

    // The highlighted node (null when there is none, e.g. scanning is off).
    const ScanNode *highlighted() const;
    // The group whose items are being scanned (the root at the top).
    const ScanNode *currentGroup() const;
    int highlightedIndex() const { return m_path.empty() ? -1 : m_path.back(); }
    bool paused() const { return m_paused; }
    bool adjusting() const { return m_adjusting; }
    // The slider being adjusted.
    QObject *adjustTarget() const;
    int adjustIndex() const { return m_adjustIndex; }
    // What a press on that adjust item does (0 Increase, 1 Decrease, 2 Done),
    // for a pointer on the adjust buttons.
    void chooseAdjustItem(int index);
    // Back to the first item of the top level, scanning.
    void restart();
    // The highlight onto that control of the tree (the focus moved there);
    // false when it is not in the tree.
    bool highlightControl(const QObject *control);

Q_SIGNALS:
    void highlightChanged();
    void pausedChanged();
    void adjustingChanged();
    void aboutToMove();
    void activated(QObject *target);
    void adjusted(QObject *target, int direction);

private:
    void tick();
    void accept(Switch which);
    void moveNext();
    void select();
    void setPaused(bool paused);
    void schedule();
    void highlightAt(std::vector<int> path);
    const ScanNode *nodeAt(const std::vector<int> &path) const;
    const ScanNode &level() const;
    std::vector<QObject *> keysOf(const std::vector<int> &path) const;
    std::vector<int> pathOf(const std::vector<QObject *> &keys) const;

    bool guarded(qint64 now) const;
    void remember(QObject *used);
    std::vector<int> pathToUsed() const;
    static bool findPath(const ScanNode &level, const QObject *target, std::vector<int> &path);

    QPointer<ScanClock> m_clock;
    Mode m_mode = Mode::Off;
    ScanTiming m_timing;
    ScanNode m_root;
    ScanNode m_adjustLevel;
    const QObject *m_scope = nullptr;
    // Where each earlier scope was left (a dialog over a screen).
    std::vector<std::pair<const QObject *, std::vector<QObject *>>> m_returns;
    std::vector<int> m_path;
    bool m_adjusting = false;
    int m_adjustIndex = 0;
    bool m_paused = false;
    bool m_pausing = true;
    int m_loops = 0;
    qint64 m_lastAccepted = -1;
    // When the current scope (a dialog, a menu) came; presses right after
    // are meant for what was there before.
    qint64 m_scopeSince = -1;
    // setTree() moved the highlight: the move under way has been made.
    bool m_moved = false;
    // The controls activated last, newest first.
    std::vector<QPointer<QObject>> m_used;
    qint64 m_pressedAt[2] = {-1, -1};
    bool m_ignored[2] = {false, false};
};

} // namespace vantor::qml
