/*
 * Moves a switch-scanning highlight through a tree of ScanNode groups and items, stepped by clock
 * wake-ups in automatic mode or by Move presses. The highlight is a path of child indices from
 * m_root; setTree keeps the place across tree changes by turning the path into node identities and
 * back. Selecting a group enters it, Leave steps out, an item emits activated, and an adjustable
 * item switches to a fixed increase, decrease, done level that emits adjusted for its slider.
 * Presses pass repeat, dialog-guard and hold filters before accept decides whether to wake, move
 * or select.
 */
#include "scan_engine.h"

namespace vantor::qml {

ScanEngine::ScanEngine(ScanClock *clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    // Built once: children 0, 1 and 2 are Increase, Decrease and Done, and m_adjustIndex indexes
    // into them.
    m_adjustLevel.kind = ScanNode::Kind::Group;
    for (const auto kind : {ScanNode::Kind::Increase, ScanNode::Kind::Decrease, ScanNode::Kind::Done}) {
        ScanNode node;
        node.kind = kind;
        m_adjustLevel.children.push_back(node);
    }
    connect(clock, &ScanClock::timeout, this, &ScanEngine::tick);
}

void ScanEngine::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // Any mode change leaves adjust mode; Off also clears the path, so highlighted() is null until
    // another mode is set.
    m_adjusting = false;
    if (mode == Mode::Off) {
        m_clock->stop();
        m_path.clear();
        setPaused(false);
        Q_EMIT adjustingChanged();
        Q_EMIT highlightChanged();
        return;
    }
    restart();
}

void ScanEngine::setTiming(const ScanTiming &timing)
{
    m_timing = timing.clamped();
    // Only a running automatic scan is rescheduled, so the new timing applies from now and
    // replaces the pending wake-up.
    if (m_mode == Mode::Automatic && !m_paused && highlighted())
        schedule();
}

void ScanEngine::setPausing(bool pausing)
{
    if (pausing == m_pausing)
        return;
    m_pausing = pausing;
    m_loops = 0;
    // Turning pausing off wakes a paused scan at once, since no wake-up is pending to restart it.
    if (!pausing && m_paused) {
        setPaused(false);
        Q_EMIT highlightChanged();
        schedule();
    }
}

void ScanEngine::restart()
{
    if (m_adjusting) {
        m_adjusting = false;
        Q_EMIT adjustingChanged();
    }
    setPaused(false);
    highlightAt(m_root.children.empty() ? std::vector<int>{} : std::vector<int>{0});
}

void ScanEngine::setTree(ScanNode root, const QObject *scope)
{
    // The place is saved as node identities before the tree is replaced, because the same indices
    // may point at other nodes in the new tree.
    const std::vector<QObject *> keys = keysOf(m_path);
    const bool sameScope = scope == m_scope;
    std::vector<QObject *> wanted = keys;
    if (!sameScope) {
        // Back to a scope left earlier: where it was; a new one: its top.
        wanted.clear();
        // m_returns is a stack of scopes left; going back to one restores its saved place and
        // drops it and every scope entered after it.
        for (auto it = m_returns.begin(); it != m_returns.end(); ++it) {
            if (it->first == scope) {
                wanted = it->second;
                m_returns.erase(it, m_returns.end());
                break;
            }
        }
        // Only entering a new scope pushes the old one and starts the dialog guard; m_scopeSince
        // of -1 turns the guard off.
        if (m_scope && wanted.empty()) {
            m_returns.emplace_back(m_scope, keys);
            m_scopeSince = m_clock->now();
        } else {
            m_scopeSince = -1;
        }
        m_scope = scope;
    }
    m_root = std::move(root);
    if (m_mode == Mode::Off)
        return;
    if (m_adjusting && !sameScope) {
        m_adjusting = false;
        Q_EMIT adjustingChanged();
    }
    std::vector<int> path = pathOf(wanted);
    // Fallbacks in order: the saved place, the most recently used control still in the tree, then
    // the first top-level node.
    if (path.empty())
        path = pathToUsed();
    if (path.empty() && !m_root.children.empty())
        path = {0};
    if (path == m_path && sameScope) {
        // Same place: the node may hold new children or targets.
        Q_EMIT highlightChanged();
        return;
    }
    m_loops = 0;
    // m_moved tells moveNext, which raised aboutToMove, that a handler placed the highlight
    // itself.
    m_moved = true;
    highlightAt(path);
}

bool ScanEngine::findPath(const ScanNode &level, const QObject *target, std::vector<int> &path)
{
    for (size_t i = 0; i < level.children.size(); ++i) {
        const ScanNode &child = level.children[i];
        path.push_back(int(i));
        // Depth-first: path holds the indices tried so far and is popped on a miss, so it is the
        // full path on success and unchanged on failure.
        if ((child.kind == ScanNode::Kind::Item && child.target == target) || (child.isGroup() && findPath(child, target, path)))
            return true;
        path.pop_back();
    }
    return false;
}

void ScanEngine::remember(QObject *used)
{
    // Most recent first: the control moves to the front, dead pointers are dropped and the list
    // keeps at most 8 entries.
    std::erase_if(m_used, [used](const QPointer<QObject> &p) { return !p || p == used; });
    m_used.insert(m_used.begin(), used);
    if (m_used.size() > 8)
        m_used.resize(8);
}

std::vector<int> ScanEngine::pathToUsed() const
{
    for (const QPointer<QObject> &used : m_used) {
        std::vector<int> path;
        if (used && findPath(m_root, used, path))
            return path;
    }
    return {};
}

bool ScanEngine::highlightControl(const QObject *control)
{
    // Refused while adjusting, so a pointer cannot move the highlight off the adjust level.
    if (m_mode == Mode::Off || m_adjusting || !control)
        return false;
    std::vector<int> path;
    if (!findPath(m_root, control, path))
        return false;
    if (path != m_path)
        highlightAt(path);
    return true;
}

bool ScanEngine::guarded(qint64 now) const
{
    // With a guard of 500 ms, a press 300 ms after a new scope was entered is ignored, one at 600
    // ms is not.
    return m_scopeSince >= 0 && now - m_scopeSince < m_timing.dialogGuard();
}

const ScanNode *ScanEngine::nodeAt(const std::vector<int> &path) const
{
    const ScanNode *node = &m_root;
    for (const int index : path) {
        // An index out of range gives null instead of reading past the children, as a path kept
        // across a tree change may.
        if (index < 0 || size_t(index) >= node->children.size())
            return nullptr;
        node = &node->children[size_t(index)];
    }
    return node;
}

const ScanNode *ScanEngine::highlighted() const
{
    if (m_mode == Mode::Off)
        return nullptr;
    if (m_adjusting)
        return &m_adjustLevel.children[size_t(m_adjustIndex)];
    return m_path.empty() ? nullptr : nodeAt(m_path);
}

const ScanNode *ScanEngine::currentGroup() const
{
    if (m_adjusting)
        return &m_adjustLevel;
    if (m_path.empty())
        return &m_root;
    // The current group is the parent of the highlighted node: the path without its last index.
    return nodeAt(std::vector<int>(m_path.begin(), m_path.end() - 1));
}

const ScanNode &ScanEngine::level() const
{
    const ScanNode *group = currentGroup();
    return group ? *group : m_root;
}

QObject *ScanEngine::adjustTarget() const
{
    if (!m_adjusting)
        return nullptr;
    const ScanNode *node = nodeAt(m_path);
    return node ? node->target.data() : nullptr;
}

std::vector<QObject *> ScanEngine::keysOf(const std::vector<int> &path) const
{
    std::vector<QObject *> keys;
    const ScanNode *node = &m_root;
    for (const int index : path) {
        if (index < 0 || size_t(index) >= node->children.size())
            break;
        node = &node->children[size_t(index)];
        // Stops at the first index out of range, so a stale path yields a shorter key list.
        keys.push_back(node->identity());
    }
    return keys;
}

std::vector<int> ScanEngine::pathOf(const std::vector<QObject *> &keys) const
{
    std::vector<int> path;
    const ScanNode *node = &m_root;
    for (size_t k = 0; k < keys.size(); ++k) {
        QObject *key = keys[k];
        if (!key) {
            // "Leave group" stands last in its group, and has no control of its own.
            const size_t count = node->children.size();
            // A null key matches only as the last key, in a group whose last child is Leave; keys
            // {card, null} with the card's Leave at index 3 give {cardIndex, 3}.
            if (k + 1 == keys.size() && count > 0 && node->children.back().kind == ScanNode::Kind::Leave && !path.empty()) {
                path.push_back(int(count - 1));
                return path;
            }
            return {};
        }
        bool found = false;
        for (size_t i = 0; i < node->children.size(); ++i) {
            // Leave nodes are skipped, so a key never lands on one.
            if (node->children[i].kind != ScanNode::Kind::Leave && node->children[i].identity() == key) {
                path.push_back(int(i));
                node = &node->children[i];
                found = true;
                break;
            }
        }
        if (!found)
            return {};
    }
    return path;
}

void ScanEngine::highlightAt(std::vector<int> path)
{
    m_path = std::move(path);
    Q_EMIT highlightChanged();
    schedule();
}

void ScanEngine::schedule()
{
    if (m_mode != Mode::Automatic || m_paused) {
        m_clock->stop();
        return;
    }
    if (!highlighted()) {
        // Nothing to scan yet (the window still being built): look again.
        m_clock->start(m_timing.interval);
        return;
    }
    const int index = m_adjusting ? m_adjustIndex : highlightedIndex();
    // The first item of a level gets extra time: interval 1000 and firstItemExtra 500 wake after
    // 1500 ms on index 0 and 1000 ms elsewhere.
    m_clock->start(m_timing.interval + (index == 0 ? m_timing.firstItemExtra : 0));
}

void ScanEngine::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    // Pausing or waking resets the loop count, so the next pause again needs a full set of loops.
    m_loops = 0;
    Q_EMIT pausedChanged();
}

void ScanEngine::tick()
{
    // A wake-up arriving after leaving automatic mode or pausing does nothing.
    if (m_mode != Mode::Automatic || m_paused)
        return;
    moveNext();
}

void ScanEngine::moveNext()
{
    if (!m_adjusting) {
        // A new screen or dialog read now has placed the highlight itself.
        m_moved = false;
        Q_EMIT aboutToMove();
        // A handler of aboutToMove that set a new tree sets m_moved, so this step is skipped and
        // that placement stands.
        if (m_moved && highlighted())
            return;
    }
    const ScanNode &group = level();
    const int count = int(group.children.size());
    if (count == 0) {
        // An empty group clears the highlight; schedule then keeps polling at the interval.
        highlightAt({});
        return;
    }
    int next = (m_adjusting ? m_adjustIndex : highlightedIndex()) + 1;
    if (next >= count) {
        next = 0;
        // Each wrap past the last item counts a loop: with loops 3, the third wrap pauses instead
        // of returning to the first item.
        if (m_mode == Mode::Automatic && m_pausing && ++m_loops >= m_timing.loops) {
            // Nobody pressed for a while: rest at the top until a press (in
            // adjust mode, on its first item, still adjusting).
            m_paused = true;
            m_clock->stop();
            if (m_adjusting)
                m_adjustIndex = 0;
            else
                m_path = {0};
            m_loops = 0;
            Q_EMIT pausedChanged();
            Q_EMIT highlightChanged();
            return;
        }
    }
    if (m_adjusting) {
        m_adjustIndex = next;
        Q_EMIT highlightChanged();
        schedule();
        return;
    }
    std::vector<int> path = m_path;
    if (path.empty())
        path = {0};
    else
        path.back() = next;
    highlightAt(path);
}

void ScanEngine::press(Switch which)
{
    if (m_mode == Mode::Off)
        return;
    const auto slot = size_t(which);
    const qint64 now = m_clock->now();
    // The verdict is kept per switch so the matching release is ignored too.
    m_ignored[slot] = (m_timing.ignoreRepeat > 0 && m_lastAccepted >= 0 && now - m_lastAccepted < m_timing.ignoreRepeat)
            || guarded(now);
    if (m_ignored[slot])
        return;
    // With hold set, a press only records its time; release accepts it when held long enough.
    if (m_timing.hold > 0) {
        m_pressedAt[slot] = now;
        return;
    }
    m_lastAccepted = now;
    accept(which);
}

void ScanEngine::release(Switch which)
{
    if (m_mode == Mode::Off)
        return;
    const auto slot = size_t(which);
    const qint64 pressedAt = m_pressedAt[slot];
    // Cleared so a second release without a press accepts nothing.
    m_pressedAt[slot] = -1;
    if (m_ignored[slot] || m_timing.hold <= 0 || pressedAt < 0)
        return;
    const qint64 now = m_clock->now();
    // With hold 300, a press at 1000 and release at 1200 gives 200, too short, and is dropped.
    if (now - pressedAt < m_timing.hold)
        return;
    m_lastAccepted = now;
    accept(which);
}

void ScanEngine::accept(Switch which)
{
    // A paused adjust level wakes on its first entry without leaving adjust mode.
    if (m_paused && m_adjusting) {
        setPaused(false);
        m_adjustIndex = 0;
        Q_EMIT highlightChanged();
        schedule();
        return;
    }
    if (m_paused || !highlighted()) {
        // A press wakes or starts the scan on the first item of what is shown now.
        setPaused(false);
        Q_EMIT aboutToMove();
        restart();
        return;
    }
    if (which == Switch::Move) {
        moveNext();
        return;
    }
    select();
}

void ScanEngine::chooseAdjustItem(int index)
{
    // Lets a pointer pick an adjust entry directly; ignored outside adjust mode or for an index
    // outside 0..2.
    if (!m_adjusting || index < 0 || size_t(index) >= m_adjustLevel.children.size())
        return;
    m_adjustIndex = index;
    Q_EMIT highlightChanged();
    select();
}

void ScanEngine::select()
{
    const ScanNode *node = highlighted();
    if (!node) {
        restart();
        return;
    }
    m_loops = 0;
    switch (node->kind) {
    case ScanNode::Kind::Increase:
    case ScanNode::Kind::Decrease:
        // adjustTarget reads the slider at m_path, which stays on the item while adjusting.
        if (QObject *slider = adjustTarget())
            Q_EMIT adjusted(slider, node->kind == ScanNode::Kind::Increase ? 1 : -1);
        schedule();
        return;
    case ScanNode::Kind::Done:
        // Back to the slider itself.
        m_adjusting = false;
        Q_EMIT adjustingChanged();
        highlightAt(m_path);
        return;
    case ScanNode::Kind::Group: {
        std::vector<int> path = m_path;
        path.push_back(0);
        highlightAt(path);
        return;
    }
    case ScanNode::Kind::Leave: {
        // On to the group's next neighbour (the first when it was the last).
        std::vector<int> path = m_path;
        path.pop_back();
        if (!path.empty()) {
            const ScanNode *outer = nodeAt(std::vector<int>(path.begin(), path.end() - 1));
            const int count = outer ? int(outer->children.size()) : 0;
            // Leaving the third of three top-level groups turns {2, 4} into {2}, then (2 + 1) % 3
            // gives 0, the first group.
            path.back() = count > 0 ? (path.back() + 1) % count : 0;
        }
        highlightAt(path);
        return;
    }
    case ScanNode::Kind::Item:
        break;
    }
    QPointer<QObject> target = node->target;
    // Adjustable items enter adjust mode instead, and are neither remembered nor activated.
    if (node->adjustable) {
        m_adjusting = true;
        m_adjustIndex = 0;
        Q_EMIT adjustingChanged();
        Q_EMIT highlightChanged();
        schedule();
        return;
    }
    // Scanning goes on from the control; when it is gone (another screen)
    // the next tree starts at the top, and a dialog it opened returns here.
    if (target) {
        remember(target);
        Q_EMIT activated(target);
    }
    // m_path is read after activated, so if a handler replaced the tree this re-highlights the
    // place setTree chose.
    highlightAt(m_path);
}

} // namespace vantor::qml
