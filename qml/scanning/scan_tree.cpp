#include "scan_tree.h"

#include <algorithm>
#include <map>

namespace vantor::qml {

QList<QObject *> ScanNode::items() const
{
    QList<QObject *> out;
    if (kind == Kind::Item) {
        out.append(target.data());
        return out;
    }
    for (const ScanNode &child : children)
        out.append(child.items());
    return out;
}

QObject *ScanNode::identity() const
{
    if (target || kind != Kind::Group)
        return target.data();
    const QList<QObject *> all = items();
    return all.isEmpty() ? nullptr : all.first();
}

namespace {

// Extra steps a node adds after it is highlighted: none for a control, one
// to enter plus the most inside for a group.
int extraSteps(const ScanNode &node)
{
    return node.isGroup() ? 1 + mostSteps(node) : 0;
}

// Presses from a node's highlight to the activation of its deepest control:
// one for a control, one more for each group entered on the way.
int pressesIn(const ScanNode &node)
{
    if (!node.isGroup())
        return 1;
    int most = 0;
    for (const ScanNode &child : node.children) {
        if (child.kind != ScanNode::Kind::Leave)
            most = std::max(most, pressesIn(child));
    }
    return 1 + most;
}

ScanNode leaveItem()
{
    ScanNode leave;
    leave.kind = ScanNode::Kind::Leave;
    return leave;
}

// Splits a long level into consecutive parts. Of the numbers of parts (and
// recursively theirs) that reach every control in at most one step more than
// the fewest steps, it takes the one with the fewest presses (each part
// entered is one), then the fewest steps: a press costs the person more than
// waiting one step longer.
class LevelSplitter {
public:
    // `places`: how many places the level itself may take (the pinned
    // controls take the others); `largerLast`: its larger parts at its end.
    LevelSplitter(std::vector<ScanNode> nodes, int flatLimit, int places = 0, bool largerLast = false)
        : m_nodes(std::move(nodes)), m_flatLimit(flatLimit), m_places(places > 0 ? places : flatLimit),
          m_largerLast(largerLast)
    {
        for (const ScanNode &node : m_nodes) {
            m_extra.push_back(extraSteps(node));
            m_presses.push_back(pressesIn(node));
        }
    }

    std::vector<ScanNode> arrange() { return build(0, int(m_nodes.size())); }

private:
    // Steps more than the fewest a split may take to save presses.
    static constexpr int stepSlack = 1;

    struct Choice {
        int presses = 0;
        int steps = 0;
        int parts = 0; // 0: flat
        bool fewerThan(const Choice &other) const
        {
            return presses < other.presses || (presses == other.presses && steps < other.steps);
        }
    };

    std::vector<std::pair<int, int>> chunks(int begin, int end, int parts) const
    {
        std::vector<std::pair<int, int>> out;
        const int n = end - begin;
        const bool whole = begin == 0 && end == int(m_nodes.size());
        int start = begin;
        for (int i = 0; i < parts; ++i) {
            const bool larger = whole && m_largerLast ? i >= parts - n % parts : i < n % parts;
            const int size = n / parts + (larger ? 1 : 0);
            out.emplace_back(start, start + size);
            start += size;
        }
        return out;
    }

    // The most steps within [begin, end) once arranged, and how.
    Choice best(int begin, int end)
    {
        const auto key = std::make_pair(begin, end);
        if (const auto found = m_memo.find(key); found != m_memo.end())
            return found->second;
        Choice choice;
        const int n = end - begin;
        const bool whole = begin == 0 && end == int(m_nodes.size());
        const int limit = whole ? m_places : m_flatLimit;
        if (n <= limit) {
            for (int i = 0; i < n; ++i) {
                choice.steps = std::max(choice.steps, i + m_extra[size_t(begin + i)]);
                choice.presses = std::max(choice.presses, m_presses[size_t(begin + i)]);
            }
        } else {
            std::vector<Choice> splits;
            // Between pinned controls every place left is used: the first
            // controls stay on the level itself.
            const bool spread = whole && m_largerLast;
            for (int parts = spread ? std::min(limit, n) : 2; parts <= std::min(limit, n); ++parts) {
                Choice split{0, 0, parts};
                int position = 0;
                for (const auto &[b, e] : chunks(begin, end, parts)) {
                    if (e - b == 1) {
                        split.steps = std::max(split.steps, position + m_extra[size_t(b)]);
                        split.presses = std::max(split.presses, m_presses[size_t(b)]);
                    } else {
                        const Choice inside = best(b, e);
                        split.steps = std::max(split.steps, position + 1 + inside.steps);
                        split.presses = std::max(split.presses, 1 + inside.presses);
                    }
                    ++position;
                }
                splits.push_back(split);
            }
            int fewestSteps = splits.front().steps;
            for (const Choice &split : splits)
                fewestSteps = std::min(fewestSteps, split.steps);
            choice.steps = -1;
            for (const Choice &split : splits) {
                if (split.steps <= fewestSteps + stepSlack && (choice.steps < 0 || split.fewerThan(choice)))
                    choice = split;
            }
        }
        m_memo[key] = choice;
        return choice;
    }

    std::vector<ScanNode> build(int begin, int end)
    {
        const Choice choice = best(begin, end);
        std::vector<ScanNode> out;
        if (choice.parts == 0) {
            for (int i = begin; i < end; ++i)
                out.push_back(m_nodes[size_t(i)]);
            return out;
        }
        for (const auto &[b, e] : chunks(begin, end, choice.parts)) {
            if (e - b == 1) {
                out.push_back(m_nodes[size_t(b)]);
                continue;
            }
            ScanNode part;
            part.kind = ScanNode::Kind::Group;
            part.children = build(b, e);
            part.children.push_back(leaveItem());
            out.push_back(std::move(part));
        }
        return out;
    }

    std::vector<ScanNode> m_nodes;
    std::vector<int> m_extra;
    std::vector<int> m_presses;
    int m_flatLimit;
    int m_places;
    bool m_largerLast;
    std::map<std::pair<int, int>, Choice> m_memo;
};

// A level arranged: split when it is too long, its pinned ends kept on it.
std::vector<ScanNode> arrangeLevel(std::vector<ScanNode> nodes, int flatLimit)
{
    const size_t n = nodes.size();
    size_t head = 0;
    while (head < n && nodes[head].pinned)
        ++head;
    size_t tail = 0;
    while (tail < n - head && nodes[n - 1 - tail].pinned)
        ++tail;
    const int places = flatLimit - int(head + tail);
    if (int(n) <= flatLimit || (head == 0 && tail == 0) || places < 2)
        return LevelSplitter(std::move(nodes), flatLimit).arrange();
    std::vector<ScanNode> middle(std::make_move_iterator(nodes.begin() + qsizetype(head)),
                                 std::make_move_iterator(nodes.end() - qsizetype(tail)));
    std::vector<ScanNode> out(std::make_move_iterator(nodes.begin()),
                              std::make_move_iterator(nodes.begin() + qsizetype(head)));
    for (ScanNode &node : LevelSplitter(std::move(middle), flatLimit, places, true).arrange())
        out.push_back(std::move(node));
    for (size_t i = n - tail; i < n; ++i)
        out.push_back(std::move(nodes[i]));
    return out;
}

std::vector<ScanNode> gather(const QList<ScanLeaf> &leaves, qsizetype begin, qsizetype end, qsizetype depth,
                             int flatLimit)
{
    std::vector<ScanNode> level;
    qsizetype i = begin;
    while (i < end) {
        const ScanLeaf &leaf = leaves[i];
        if (leaf.groups.size() <= depth) {
            ScanNode item;
            item.kind = ScanNode::Kind::Item;
            item.target = leaf.target;
            item.adjustable = leaf.adjustable;
            item.pinned = leaf.pinned;
            level.push_back(std::move(item));
            ++i;
            continue;
        }
        QObject *group = leaf.groups[depth];
        qsizetype j = i;
        while (j < end && leaves[j].groups.size() > depth && leaves[j].groups[depth] == group)
            ++j;
        std::vector<ScanNode> inside = gather(leaves, i, j, depth + 1, flatLimit);
        if (inside.size() == 1) {
            // A group of one is that one.
            level.push_back(std::move(inside.front()));
        } else if (!inside.empty()) {
            ScanNode node;
            node.kind = ScanNode::Kind::Group;
            node.target = group;
            node.pinned = std::all_of(inside.begin(), inside.end(), [](const ScanNode &n) { return n.pinned; });
            node.children = arrangeLevel(std::move(inside), flatLimit);
            node.children.push_back(leaveItem());
            level.push_back(std::move(node));
        }
        i = j;
    }
    return level;
}

} // namespace

ScanNode buildScanTree(const QList<ScanLeaf> &leaves, int flatLimit)
{
    ScanNode root;
    root.kind = ScanNode::Kind::Group;
    root.children = arrangeLevel(gather(leaves, 0, leaves.size(), 0, std::max(2, flatLimit)), std::max(2, flatLimit));
    return root;
}

int mostSteps(const ScanNode &level)
{
    int steps = 0;
    for (size_t i = 0; i < level.children.size(); ++i) {
        const ScanNode &child = level.children[i];
        if (child.kind == ScanNode::Kind::Leave)
            continue;
        steps = std::max(steps, int(i) + extraSteps(child));
    }
    return steps;
}

int stepsTo(const ScanNode &level, const QObject *target)
{
    for (size_t i = 0; i < level.children.size(); ++i) {
        const ScanNode &child = level.children[i];
        if (child.kind == ScanNode::Kind::Item && child.target == target)
            return int(i);
        if (child.isGroup()) {
            const int inside = stepsTo(child, target);
            if (inside >= 0)
                return int(i) + 1 + inside;
        }
    }
    return -1;
}

} // namespace vantor::qml
