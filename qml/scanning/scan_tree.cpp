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

ScanNode leaveItem()
{
    ScanNode leave;
    leave.kind = ScanNode::Kind::Leave;
    return leave;
}

// Splits a long level into consecutive parts, choosing the number of parts
// (and recursively theirs) that reaches every control in the fewest steps.
class LevelSplitter {
public:
    LevelSplitter(std::vector<ScanNode> nodes, int flatLimit) : m_nodes(std::move(nodes)), m_flatLimit(flatLimit)
    {
        for (const ScanNode &node : m_nodes)
            m_extra.push_back(extraSteps(node));
    }

    std::vector<ScanNode> arrange() { return build(0, int(m_nodes.size())); }

private:
    struct Choice {
        int steps = 0;
        int parts = 0; // 0: flat
    };

    static std::vector<std::pair<int, int>> chunks(int begin, int end, int parts)
    {
        std::vector<std::pair<int, int>> out;
        const int n = end - begin;
        int start = begin;
        for (int i = 0; i < parts; ++i) {
            const int size = n / parts + (i < n % parts ? 1 : 0);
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
        if (n <= m_flatLimit) {
            for (int i = 0; i < n; ++i)
                choice.steps = std::max(choice.steps, i + m_extra[size_t(begin + i)]);
        } else {
            choice.steps = -1;
            for (int parts = 2; parts <= std::min(m_flatLimit, n); ++parts) {
                int steps = 0;
                int position = 0;
                for (const auto &[b, e] : chunks(begin, end, parts)) {
                    const int inside = e - b == 1 ? m_extra[size_t(b)] : 1 + best(b, e).steps;
                    steps = std::max(steps, position + inside);
                    ++position;
                }
                if (choice.steps < 0 || steps < choice.steps)
                    choice = {steps, parts};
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
    int m_flatLimit;
    std::map<std::pair<int, int>, Choice> m_memo;
};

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
            node.children = LevelSplitter(std::move(inside), flatLimit).arrange();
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
    root.children = LevelSplitter(gather(leaves, 0, leaves.size(), 0, std::max(2, flatLimit)), std::max(2, flatLimit))
                            .arrange();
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
