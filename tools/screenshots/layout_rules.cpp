/*
 * Checks the layout of what the window currently shows and returns a readable description of each
 * problem found. layoutFaults runs one Walk, which picks the front layer: the open popups, or the
 * whole item tree when none is open. It descends that layer with a Context passed by value, so
 * each clip, scroll view and dialog card bounds only the subtree below it. It records every
 * non-blank text and every control with its scene rectangle and its unclipped part. Placement,
 * truncation and word-break checks run during the descent, and text overlaps and coverage by the
 * demo badge are checked afterwards over the recorded lists.
 */
#include "layout_rules.h"

#include <QFontMetricsF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

namespace {

// Half a pixel and anti-aliasing: smaller overlaps and overhangs are not faults.
constexpr qreal slack = 1.0;

bool inherits(const QObject *object, const char *className)
{
    return object->inherits(className);
}

// True when inner lies within outer widened by slack on every side; for an outer right edge of
// 100, an inner right edge of 100.8 passes and 101.5 does not.
bool contains(const QRectF &outer, const QRectF &inner)
{
    return inner.left() >= outer.left() - slack && inner.top() >= outer.top() - slack
           && inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

// Counts only intersections wider and taller than 2 px, so a shared strip of 3 x 2 px is not an
// overlap.
bool overlaps(const QRectF &a, const QRectF &b)
{
    const QRectF common = a.intersected(b);
    return common.width() > 2 * slack && common.height() > 2 * slack;
}

// Uses the objectName, or the class name when there is none, followed by the quoted text. Texts
// over 40 characters are cut to 37 plus an ellipsis, 40 in all.
QString describe(const QQuickItem *item)
{
    QString text = item->property("text").toString().simplified();
    if (text.size() > 40)
        text = text.left(37) + QStringLiteral("...");
    const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                      : item->objectName();
    return text.isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, text);
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(qRound(r.x())).arg(qRound(r.y())).arg(qRound(r.width())).arg(qRound(r.height()));
}

// Where a text's glyphs are, in its item's coordinates.
QRectF paintedRect(const QQuickItem *text)
{
    const qreal w = text->property("contentWidth").toReal();
    const qreal h = text->property("contentHeight").toReal();
    const int hAlign = text->property("horizontalAlignment").toInt();
    const int vAlign = text->property("verticalAlignment").toInt();
    // Left and top alignment leave the offset at 0. A 100 px wide item with 60 px of content
    // centred horizontally gets x = (100 - 60) / 2 = 20.
    qreal x = 0;
    if (hAlign & Qt::AlignRight)
        x = text->width() - w;
    else if (hAlign & Qt::AlignHCenter)
        x = (text->width() - w) / 2;
    qreal y = 0;
    if (vAlign & Qt::AlignBottom)
        y = text->height() - h;
    else if (vAlign & Qt::AlignVCenter)
        y = (text->height() - h) / 2;
    return {x, y, w, h};
}

// Passed down the tree by value, so a change made for one item reaches only its descendants.
struct Context {
    QRectF clip;       // what of the window the item can show
    bool scrolls = false; // inside a view that can scroll it into sight
    QRectF card;       // the dialog's card, when inside a dialog's content
    bool inDialog = false;
};

// visible is what the overlap and badge checks compare, so parts that are clipped away never
// count.
struct Seen {
    const QQuickItem *item;
    QRectF rect;    // where it is drawn (scene)
    QRectF visible; // the part not clipped away
};

class Walk
{
public:
    explicit Walk(QQuickWindow *window)
        : m_window(window), m_bounds(QPointF(0, 0), QSizeF(window->size()))
    {
    }

    QStringList run()
    {
        QQuickItem *root = m_window->contentItem()->parentItem() ? m_window->contentItem()->parentItem()
                                                                  : m_window->contentItem();
        // With a dialog or menu open, only it is in front.
        QList<QQuickItem *> front;
        // Popups are children of the overlay under the root item. The visible, non-transparent
        // ones make up the front, and Rectangle children of the overlay are left out.
        for (QQuickItem *child : root->childItems()) {
            if (!inherits(child, "QQuickOverlay"))
                continue;
            for (QQuickItem *popupItem : child->childItems()) {
                if (popupItem->isVisible() && popupItem->opacity() > 0 && !inherits(popupItem, "QQuickRectangle"))
                    front.append(popupItem);
            }
        }
        Context start;
        start.clip = m_bounds;
        // With a front, only the popups are walked, so items behind a dialog are not judged.
        if (front.isEmpty()) {
            walk(root, start);
        } else {
            for (QQuickItem *popupItem : front)
                walkPopup(popupItem, start);
            // A badge drawn above the dialogs must not cover them either.
            findBadge(root);
            // The badge is kept only when its branch is stacked above the overlay, the popups'
            // parent; otherwise it is cleared and not checked.
            if (!m_badge.isEmpty() && !drawnAbove(root, m_badgeItem, front.first()->parentItem()))
                m_badge = QRectF();
        }
        // The pairwise and badge checks need the complete lists, so they run after all walking.
        checkTexts();
        checkBadge();
        return m_faults;
    }

private:
    // Needed when popups are in front, because walking only the popups never reaches the badge. A
    // match in a later branch replaces an earlier one.
    void findBadge(QQuickItem *item)
    {
        if (!item->isVisible())
            return;
        if (item->objectName() == QLatin1String("simulatedMarker")) {
            m_badge = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            m_badgeItem = item;
            return;
        }
        for (QQuickItem *child : item->childItems())
            findBadge(child);
    }

    // Whether ITEM is drawn above OTHER, both under ROOT: by the stacking of
    // their branches' first items below ROOT.
    static bool drawnAbove(QQuickItem *root, QQuickItem *item, QQuickItem *other)
    {
        // Climbs to the ancestor directly below root, or to null when the leaf is not under root.
        const auto branch = [root](QQuickItem *leaf) {
            while (leaf && leaf->parentItem() != root)
                leaf = leaf->parentItem();
            return leaf;
        };
        QQuickItem *a = branch(item);
        QQuickItem *b = branch(other);
        if (!a || !b || a == b)
            return true;
        if (a->z() != b->z())
            return a->z() > b->z();
        // With equal z, the later sibling is painted on top: index 3 is above index 1.
        const QList<QQuickItem *> children = root->childItems();
        return children.indexOf(a) > children.indexOf(b);
    }

    void walkPopup(QQuickItem *popupItem, const Context &outer)
    {
        // The popup item's QObject parent is the popup itself; its background serves as the card
        // and its contentItem as the subtree to walk.
        QObject *popup = popupItem->parent();
        auto *card = popup ? popup->property("background").value<QQuickItem *>() : nullptr;
        auto *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
        const QString name = popup && !popup->objectName().isEmpty() ? popup->objectName() : QStringLiteral("popup");
        Context inner = outer;
        const QRectF popupRect = popupItem->mapRectToScene(QRectF(0, 0, popupItem->width(), popupItem->height()));
        // A missing, hidden or under-2-px card is reported, and inDialog stays false, so the
        // popup's items are not compared against any card.
        if (!card || !card->isVisible() || card->width() < 2 || card->height() < 2) {
            m_faults << QStringLiteral("dialog: %1 has no card %2").arg(name, rectText(card ? card->mapRectToScene(
                                                                                           QRectF(0, 0, card->width(), card->height()))
                                                                                           : popupRect));
        } else {
            inner.card = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            inner.inDialog = true;
            if (!contains(m_bounds, inner.card))
                m_faults << QStringLiteral("dialog: the card of %1 %2 is not inside the window").arg(name, rectText(inner.card));
        }
        if (content) {
            walk(content, inner);
        } else {
            walk(popupItem, inner);
        }
    }

    void walk(QQuickItem *item, Context context)
    {
        // Hidden or nearly transparent items prune their whole subtree.
        if (!item->isVisible() || item->opacity() <= 0.01)
            return;
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // The badge is recorded, and its children are not walked.
        if (item->objectName() == QLatin1String("simulatedMarker")) {
            m_badge = rect;
            return;
        }
        const bool isText = inherits(item, "QQuickText") && !item->property("text").toString().trimmed().isEmpty();
        if (isText) {
            // Texts are judged by the painted rectangle of their glyphs, not by the item box, so a
            // wide label holding short text takes only the space its glyphs fill.
            const QRectF painted = item->mapRectToScene(paintedRect(item));
            m_texts.append({item, painted, painted.intersected(context.clip)});
            checkText(item, painted, context);
        } else if (isControl(item)) {
            m_controls.append({item, rect, rect.intersected(context.clip)});
            checkPlacement(item, rect, context, QStringLiteral("control"));
        }
        // A focus ring only has to stay inside the window, and it is described by the item it
        // surrounds.
        if (item->objectName() == QLatin1String("focusRing") && !contains(m_bounds, rect))
            m_faults << QStringLiteral("focus ring: around %1 %2 is not inside the window")
                                .arg(describe(item->parentItem() ? item->parentItem() : item), rectText(rect));
        // The item itself was checked against its parent's clip. A Flickable or a clipping item
        // narrows the clip only for its children, and a Flickable also marks them as scrollable.
        if (inherits(item, "QQuickFlickable")) {
            context.scrolls = true;
            context.clip = context.clip.intersected(rect);
        } else if (item->clip()) {
            context.clip = context.clip.intersected(rect);
        }
        for (QQuickItem *child : item->childItems())
            walk(child, context);
    }

    static bool isControl(const QQuickItem *item)
    {
        return item->activeFocusOnTab() || inherits(item, "QQuickAbstractButton") || inherits(item, "QQuickSlider");
    }

    // Shown somewhere it can be seen: in the window, or in a view that scrolls
    // it into sight; inside its dialog's card.
    void checkPlacement(const QQuickItem *item, const QRectF &rect, const Context &context, const QString &kind)
    {
        // Inside a scroll view, lying outside the clip is allowed, since scrolling can bring the
        // item into sight.
        if (!context.scrolls && !contains(context.clip, rect))
            m_faults << QStringLiteral("%1: %2 %3 lies outside the window or is cut off").arg(kind, describe(item), rectText(rect));
        if (context.inDialog) {
            // In a scrolled dialog, only the part now in sight must lie in the card; a part
            // scrolled fully out is empty and skipped.
            const QRectF shown = context.scrolls ? rect.intersected(context.clip) : rect;
            if (!shown.isEmpty() && !contains(context.card, shown))
                m_faults << QStringLiteral("dialog: %1 %2 is not inside its card %3").arg(describe(item), rectText(shown),
                                                                                       rectText(context.card));
        }
    }

    void checkText(const QQuickItem *text, const QRectF &painted, const Context &context)
    {
        // The overflow check runs only for texts that are not truncated and have a non-zero width.
        // For a 120 px box, a contentWidth of 121.5 is reported (it exceeds 121), while 120.8 is
        // not.
        if (text->property("truncated").toBool())
            m_faults << QStringLiteral("text: %1 is cut off").arg(describe(text));
        else if (text->width() > 0 && text->property("contentWidth").toReal() > text->width() + slack)
            m_faults << QStringLiteral("text: %1 runs out of its box (%2 > %3 px)")
                                .arg(describe(text))
                                .arg(qRound(text->property("contentWidth").toReal()))
                                .arg(qRound(text->width()));
        checkPlacement(text, painted, context, QStringLiteral("text"));
        // A wrapping text breaks inside a word only when the word is wider
        // than the line; shrink such words or let them wrap between words.
        const int wrap = text->property("wrapMode").toInt();
        const bool mayBreakWords = wrap == 3 /* WrapAnywhere */ || wrap == 4 /* Wrap */;
        // A fontSizeMode other than fixed size shrinks the font to fit, so such texts are left
        // out.
        const bool fitted = text->property("fontSizeMode").toInt() != 0;
        if (mayBreakWords && !fitted && text->width() > 0) {
            const QFontMetricsF metrics(text->property("font").value<QFont>());
            static const QRegularExpression space(QStringLiteral("\\s+"));
            QString plain = text->property("text").toString();
            // For non-plain formats, markup is removed and line breaks become spaces, so tags are
            // not measured as words.
            if (text->property("textFormat").toInt() != 0 /* PlainText */ && plain.contains(QLatin1Char('<'))) {
                static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
                static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
                plain.replace(lineBreak, QStringLiteral(" ")).remove(tag);
            }
            // Each word is measured in the item's font, and only the first word wider than the box
            // is reported per text.
            for (const QString &word : plain.split(space, Qt::SkipEmptyParts)) {
                if (metrics.horizontalAdvance(word) > text->width() + slack) {
                    m_faults << QStringLiteral("text: %1 is broken inside the word \"%2\"").arg(describe(text), word);
                    break;
                }
            }
        }
    }

    void checkTexts()
    {
        // Each pair of recorded texts is compared once; a text nested in the other is skipped.
        for (qsizetype i = 0; i < m_texts.size(); ++i) {
            for (qsizetype j = i + 1; j < m_texts.size(); ++j) {
                const Seen &a = m_texts.at(i);
                const Seen &b = m_texts.at(j);
                if (a.item->isAncestorOf(b.item) || b.item->isAncestorOf(a.item))
                    continue;
                if (overlaps(a.visible, b.visible))
                    m_faults << QStringLiteral("overlap: %1 %2 and %3 %4")
                                        .arg(describe(a.item), rectText(a.visible), describe(b.item), rectText(b.visible));
            }
        }
    }

    void checkBadge()
    {
        // Empty when no badge was found or when it was cleared as lying below the popups.
        if (m_badge.isEmpty())
            return;
        for (const QList<Seen> *list : {&m_controls, &m_texts}) {
            for (const Seen &seen : *list) {
                if (overlaps(seen.visible, m_badge))
                    m_faults << QStringLiteral("badge: the demo badge %1 covers %2 %3")
                                        .arg(rectText(m_badge), describe(seen.item), rectText(seen.visible));
            }
        }
    }

    QQuickWindow *m_window;
    QRectF m_bounds;
    QRectF m_badge;
    // Set only by findBadge, for the stacking test.
    QQuickItem *m_badgeItem = nullptr;
    QList<Seen> m_texts;
    QList<Seen> m_controls;
    QStringList m_faults;
};

} // namespace

QStringList layoutFaults(QQuickWindow *window)
{
    return Walk(window).run();
}
