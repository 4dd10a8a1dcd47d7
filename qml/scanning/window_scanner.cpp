#include "window_scanner.h"

#include <algorithm>

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "scan_attached.h"
#include "switch_access_settings.h"

// Where the highlight goes and what it activates, a line each.
Q_LOGGING_CATEGORY(lcScanHighlight, "vantor.scanning.highlight", QtWarningMsg)

namespace vantor::qml {

namespace {

// The accessible name of a control (what a screen reader says), else its object name.
QString nameOf(QObject *object)
{
    if (!object)
        return {};
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object)) {
        const QString name = iface->text(QAccessible::Name);
        if (!name.isEmpty())
            return name;
    }
    return object->objectName();
}

QString describe(const ScanEngine &engine)
{
    const ScanNode *node = engine.highlighted();
    if (!node)
        return QStringLiteral("none");
    switch (node->kind) {
    case ScanNode::Kind::Increase: return QStringLiteral("adjust Increase");
    case ScanNode::Kind::Decrease: return QStringLiteral("adjust Decrease");
    case ScanNode::Kind::Done: return QStringLiteral("adjust Done");
    case ScanNode::Kind::Leave: return QStringLiteral("leave");
    case ScanNode::Kind::Item: return QStringLiteral("item \"%1\"").arg(nameOf(node->target));
    case ScanNode::Kind::Group: break;
    }
    QStringList names;
    for (QObject *item : node->items())
        names.append(nameOf(item));
    return QStringLiteral("group \"%1\"").arg(names.join(QLatin1Char('|')));
}

bool isControl(const QQuickItem *item)
{
    return item->inherits("QQuickAbstractButton") || item->inherits("QQuickSlider") || item->activeFocusOnTab();
}

// The controls under `item` in Tab order, with the groups they sit in;
// `pauses` turns false when a shown item keeps the scan from pausing.
void collect(QQuickItem *item, const QQuickItem *scope, QList<QObject *> groups, QList<ScanLeaf> &out,
             bool *pauses = nullptr, bool pinned = false)
{
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0.0)
        return;
    if (item != scope) {
        // The overlay holds dialogs and menus, scanned on their own; the
        // scan layer holds the highlight itself.
        if (item->inherits("QQuickOverlay") || item->objectName() == QLatin1String("scanLayer"))
            return;
        if (pauses && !Scan::pauses(item))
            *pauses = false;
        // A screen's title bar and Save stay on the top level (`scanPinned`).
        pinned = pinned || item->property("scanPinned").toBool();
        if (Scan::isStop(item)) {
            out.append({item, groups, false, pinned});
            return;
        }
        if (isControl(item)) {
            const bool slider = item->inherits("QQuickSlider");
            out.append({item, groups, slider, pinned});
            if (slider)
                return;
        }
        if (Scan::isGroup(item))
            groups.append(item);
    }
    for (QQuickItem *child : item->childItems())
        collect(child, scope, groups, out, pauses, pinned);
}

QQuickItem *topPopup(QQuickItem *root)
{
    for (QQuickItem *child : root->childItems()) {
        if (!child->inherits("QQuickOverlay") || !child->isVisible())
            continue;
        QList<QQuickItem *> popups = child->childItems();
        std::stable_sort(popups.begin(), popups.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
        for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
            QQuickItem *popup = *it;
            if (!popup->isVisible() || !popup->inherits("QQuickPopupItem"))
                continue;
            QList<ScanLeaf> leaves;
            collect(popup, popup, {}, leaves);
            if (!leaves.isEmpty())
                return popup;
        }
    }
    return nullptr;
}

} // namespace

WindowScanner::WindowScanner(QObject *parent) : QObject(parent)
{
    m_refreshSoon = new QTimer(this);
    m_refreshSoon->setSingleShot(true);
    m_refreshSoon->setInterval(0);
    connect(m_refreshSoon, &QTimer::timeout, this, &WindowScanner::refresh);
    m_focusSoon = new QTimer(this);
    m_focusSoon->setSingleShot(true);
    m_focusSoon->setInterval(0);
    connect(m_focusSoon, &QTimer::timeout, this, &WindowScanner::followFocus);
    m_ownClock = std::make_unique<SystemScanClock>();
    makeEngine(m_ownClock.get());
    connect(SwitchAccessSettings::instance(), &SwitchAccessSettings::changed, this, &WindowScanner::followSettings);
}

WindowScanner::~WindowScanner()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void WindowScanner::makeEngine(ScanClock *clock)
{
    if (m_engine)
        m_engine->disconnect(this);
    m_engine = std::make_unique<ScanEngine>(clock);
    connect(m_engine.get(), &ScanEngine::aboutToMove, this, &WindowScanner::refresh);
    connect(m_engine.get(), &ScanEngine::highlightChanged, this, &WindowScanner::onHighlightChanged);
    connect(m_engine.get(), &ScanEngine::adjustingChanged, this, &WindowScanner::onHighlightChanged);
    connect(m_engine.get(), &ScanEngine::pausedChanged, this, &WindowScanner::pausedChanged);
    connect(m_engine.get(), &ScanEngine::activated, this, &WindowScanner::activate);
    connect(m_engine.get(), &ScanEngine::adjusted, this, &WindowScanner::adjust);
    followSettings();
}

void WindowScanner::useClock(ScanClock *clock)
{
    makeEngine(clock);
    refresh();
}

void WindowScanner::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    if (m_window) {
        m_window->removeEventFilter(this);
        m_window->disconnect(this);
    }
    m_window = window;
    if (window) {
        window->installEventFilter(this);
        // The highlight follows what it marks as the screen scrolls or lays out.
        connect(window, &QQuickWindow::afterAnimating, this, &WindowScanner::updateRects);
        // A screen, dialog or menu that came or went is read at once.
        connect(window, &QQuickWindow::afterAnimating, this, &WindowScanner::checkShown);
        connect(window, &QQuickWindow::activeFocusItemChanged, m_focusSoon, qOverload<>(&QTimer::start));
    }
    refresh();
    Q_EMIT windowChanged();
}

bool WindowScanner::active() const { return m_engine->mode() != ScanEngine::Mode::Off; }

void WindowScanner::followSettings()
{
    const SwitchAccessSettings *settings = SwitchAccessSettings::instance();
    const bool wasActive = active();
    m_engine->setTiming(settings->timing());
    switch (settings->mode()) {
    case SwitchAccessSettings::Off: m_engine->setMode(ScanEngine::Mode::Off); break;
    case SwitchAccessSettings::Automatic: m_engine->setMode(ScanEngine::Mode::Automatic); break;
    case SwitchAccessSettings::Step: m_engine->setMode(ScanEngine::Mode::Step); break;
    }
    if (active() != wasActive) {
        refresh();
        Q_EMIT activeChanged();
    }
}

ScanNode WindowScanner::treeOf(QQuickWindow *window, QQuickItem **scopeOut, bool *pauses)
{
    if (!window || !window->contentItem())
        return {};
    QQuickItem *root = window->contentItem();
    QQuickItem *scope = topPopup(root);
    if (!scope)
        scope = root;
    if (scopeOut)
        *scopeOut = scope;
    QList<ScanLeaf> leaves;
    bool shownPauses = true;
    collect(scope, scope, {}, leaves, &shownPauses);
    if (pauses)
        *pauses = shownPauses;
    return buildScanTree(leaves);
}

void WindowScanner::refresh()
{
    if (!m_window || !active())
        return;
    QQuickItem *scope = nullptr;
    bool pauses = true;
    ScanNode tree = treeOf(m_window, &scope, &pauses);
    m_engine->setPausing(pauses);
    const bool newScope = scope != m_engine->scope();
    QPointer<QQuickItem> focus = m_window->activeFocusItem();
    // A dialog or menu that chose the control to take the focus first (a
    // tried change to switch access: "Revert Now") is scanned from there.
    m_holdFocus = newScope;
    m_engine->setTree(std::move(tree), scope);
    m_holdFocus = false;
    if (!newScope)
        return;
    for (QQuickItem *item = focus; item && item != scope; item = item->parentItem()) {
        if (m_engine->highlightControl(item))
            return;
    }
    giveFocusToHighlight();
}

// Whether what the scan tree was read from is still what is shown: the same
// dialog or menu on top, the highlighted control still there.
void WindowScanner::checkShown()
{
    if (!m_window || !active() || m_refreshSoon->isActive())
        return;
    bool stale = !m_engine->highlighted();
    if (!stale) {
        QQuickItem *root = m_window->contentItem();
        QQuickItem *popup = root ? topPopup(root) : nullptr;
        stale = (popup ? popup : root) != m_engine->scope();
    }
    if (!stale && !m_engine->adjusting()) {
        const auto *item = qobject_cast<const QQuickItem *>(m_engine->highlighted()->identity());
        stale = m_engine->highlighted()->kind != ScanNode::Kind::Leave && (!item || !item->isVisible());
    }
    if (stale)
        m_refreshSoon->start();
}

// The highlight and the keyboard focus mark the same control: where the app
// moved the focus to a control of the tree (a dialog's chosen action, the
// control a closed dialog gives it back to), the highlight goes there; where
// it moved elsewhere (a screen's title), the highlighted control takes it back.
void WindowScanner::followFocus()
{
    if (!m_window || !active() || m_givingFocus || m_engine->adjusting())
        return;
    QPointer<QQuickItem> focus = m_window->activeFocusItem();
    refresh();
    const ScanNode *node = m_engine->highlighted();
    if (!node || node->kind == ScanNode::Kind::Leave)
        return;
    for (QQuickItem *item = focus; item; item = item->parentItem()) {
        if (item == node->identity())
            return;
        if (m_engine->highlightControl(item))
            return;
    }
    giveFocusToHighlight();
}

void WindowScanner::giveFocusToHighlight()
{
    QQuickItem *focus = nullptr;
    if (m_engine->adjusting()) {
        focus = qobject_cast<QQuickItem *>(m_engine->adjustTarget());
    } else if (const ScanNode *node = m_engine->highlighted()) {
        if (node->kind != ScanNode::Kind::Leave)
            focus = qobject_cast<QQuickItem *>(node->identity());
    }
    if (!focus || focus->hasActiveFocus() || m_holdFocus)
        return;
    m_givingFocus = true;
    focus->forceActiveFocus(Qt::TabFocusReason);
    m_givingFocus = false;
}

// Scrolls the view holding `inside` so the rectangle is shown whole (its
// top, when it is taller than the view).
void WindowScanner::scrollIntoView(const QRectF &rect, QQuickItem *inside)
{
    QQuickItem *view = inside ? inside->parentItem() : nullptr;
    while (view && !view->inherits("QQuickFlickable"))
        view = view->parentItem();
    if (!view || rect.isEmpty())
        return;
    const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    const qreal margin = 12;
    qreal shift = 0;
    if (rect.height() + 2 * margin > shown.height() || rect.top() - margin < shown.top())
        shift = rect.top() - margin - shown.top();
    else if (rect.bottom() + margin > shown.bottom())
        shift = rect.bottom() + margin - shown.bottom();
    if (qFuzzyIsNull(shift))
        return;
    const qreal contentY = view->property("contentY").toReal();
    const qreal most = std::max<qreal>(0, view->property("contentHeight").toReal() - view->height());
    const qreal origin = view->property("originY").toReal();
    view->setProperty("contentY", std::clamp(contentY + shift, origin, origin + most));
    // A view inside another view (a list in a screen) shows it only if that one does.
    scrollIntoView(rect.translated(0, -shift), view);
}

QRectF WindowScanner::sceneRect(const ScanNode &node)
{
    if (auto *item = qobject_cast<QQuickItem *>(node.target.data()))
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    QRectF rect;
    for (QObject *object : node.items()) {
        if (auto *item = qobject_cast<QQuickItem *>(object))
            rect = rect.united(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
    }
    return rect;
}

bool WindowScanner::highlightIsGroup() const
{
    const ScanNode *node = m_engine->highlighted();
    return node && node->isGroup();
}

bool WindowScanner::highlightIsLeave() const
{
    const ScanNode *node = m_engine->highlighted();
    return node && node->kind == ScanNode::Kind::Leave;
}

void WindowScanner::updateRects()
{
    QRectF highlight;
    QRectF adjustRect;
    if (const ScanNode *node = m_engine->highlighted()) {
        if (m_engine->adjusting()) {
            if (auto *slider = qobject_cast<QQuickItem *>(m_engine->adjustTarget()))
                adjustRect = slider->mapRectToScene(QRectF(0, 0, slider->width(), slider->height()));
        } else if (node->kind == ScanNode::Kind::Leave) {
            // Leaving marks the whole group being left.
            if (const ScanNode *group = m_engine->currentGroup())
                highlight = sceneRect(*group);
        } else {
            highlight = sceneRect(*node);
        }
    }
    if (highlight == m_highlightRect && adjustRect == m_adjustRect)
        return;
    m_highlightRect = highlight;
    m_adjustRect = adjustRect;
    Q_EMIT highlightChanged();
}

void WindowScanner::onHighlightChanged()
{
    // A group is shown whole before it is highlighted.
    if (const ScanNode *node = m_engine->highlighted(); node && !m_engine->adjusting()) {
        const ScanNode *shown = node->kind == ScanNode::Kind::Leave ? m_engine->currentGroup() : node;
        const QList<QObject *> items = shown ? shown->items() : QList<QObject *>{};
        if (!items.isEmpty())
            scrollIntoView(sceneRect(*shown), qobject_cast<QQuickItem *>(items.first()));
    }
    // The highlighted control or group holds the keyboard focus, so
    // assistive technology announces it (and a scroll area shows it).
    giveFocusToHighlight();
    m_highlightRect = QRectF(-1, -1, 0, 0);
    updateRects();
    if (lcScanHighlight().isDebugEnabled()) {
        const QString now = describe(*m_engine) + (m_engine->paused() ? QStringLiteral(" paused") : QString());
        if (now != m_logged) {
            // Where it is drawn, in the window of that size: "at X Y W H in W H".
            const QRect at = m_highlightRect.toAlignedRect();
            const QString where = m_window && !at.isEmpty() ? QStringLiteral(" at %1 %2 %3 %4 in %5 %6")
                                                                      .arg(at.x()).arg(at.y()).arg(at.width())
                                                                      .arg(at.height()).arg(m_window->width())
                                                                      .arg(m_window->height())
                                                            : QString();
            qCDebug(lcScanHighlight).noquote() << "highlight" << now + where;
        }
        m_logged = now;
    }
    Q_EMIT highlightChanged();
}

void WindowScanner::activate(QObject *target)
{
    auto *item = qobject_cast<QQuickItem *>(target);
    if (!item || !m_window)
        return;
    qCDebug(lcScanHighlight).noquote() << QStringLiteral("activate \"%1\"").arg(nameOf(item));
    // A resting place: the press itself was all (the screen shows it).
    if (Scan::isStop(item))
        return;
    item->forceActiveFocus(Qt::TabFocusReason);
    if (item->hasActiveFocus()) {
        // What Space does on it: buttons click, switches toggle, menus open.
        m_forwarding = true;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(m_window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(m_window, &release);
        m_forwarding = false;
    } else if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
               iface && iface->actionInterface()) {
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // The screen, a dialog or a menu may have changed: read it once it settled.
    QTimer::singleShot(0, this, &WindowScanner::refresh);
}

void WindowScanner::adjust(QObject *target, int direction)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(target);
    if (!iface || !iface->actionInterface())
        return;
    iface->actionInterface()->doAction(direction > 0 ? QAccessibleActionInterface::increaseAction()
                                                     : QAccessibleActionInterface::decreaseAction());
}

// A press or release of a switch (a key code, or mouseClick); true when taken.
bool WindowScanner::takeSwitch(int code, bool pressed)
{
    if (!pressed && m_swallowRelease == code) {
        m_swallowRelease = 0;
        return true;
    }
    if (pressed && SwitchAccessSettings::instance()->capturing() >= 0) {
        m_swallowRelease = code;
        SwitchAccessSettings::instance()->captured(code);
        return true;
    }
    if (!active())
        return false;
    const SwitchAccessSettings *settings = SwitchAccessSettings::instance();
    ScanEngine::Switch which;
    if (code == settings->selectSwitch())
        which = ScanEngine::Switch::Select;
    else if (code == settings->moveSwitch())
        which = ScanEngine::Switch::Move;
    else
        return false;
    // A press is about what is shown now (a dialog opened since the last
    // move, a screen built since the start).
    refresh();
    if (pressed)
        m_engine->press(which);
    else
        m_engine->release(which);
    return true;
}

bool WindowScanner::eventFilter(QObject *watched, QEvent *event)
{
    if (m_forwarding || watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat()) {
            const SwitchAccessSettings *settings = SwitchAccessSettings::instance();
            return active() && (key->key() == settings->selectSwitch() || key->key() == settings->moveSwitch());
        }
        return takeSwitch(key->key(), event->type() == QEvent::KeyPress);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const SwitchAccessSettings *settings = SwitchAccessSettings::instance();
        const bool mouseSwitch = active() && (settings->selectSwitch() == SwitchAccessSettings::mouseClick
                                              || settings->moveSwitch() == SwitchAccessSettings::mouseClick);
        if (settings->capturing() < 0 && !mouseSwitch && m_swallowRelease != SwitchAccessSettings::mouseClick)
            return false;
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return mouseSwitch;
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        return takeSwitch(SwitchAccessSettings::mouseClick, event->type() == QEvent::MouseButtonPress);
    }
    default:
        return false;
    }
}

} // namespace vantor::qml
