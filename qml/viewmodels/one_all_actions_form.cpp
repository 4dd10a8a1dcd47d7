/*
 * Builds the All Actions screen's catalogue of five fixed sections (mouse, letters, numbers,
 * special keys, function keys) and tracks which sections are expanded and which action is chosen.
 * The catalogue is built once in allSections and read by sections(), sectionOf() and _start(), so
 * keys and order agree everywhere. Setting currentAction, or the model being read again, puts that
 * action into the "action" field and opens only the section listing it. selectAction accepts only
 * catalogue names or "None".
 */
#include "one_all_actions_form.h"

#include <QCoreApplication>

namespace vantor {

namespace {

// key identifies the section in the expanded map; title is only a translation source text,
// translated when sections() is read.
struct Section {
    const char *key;
    const char *title;
    QStringList actions;
};

// Names prefix+i for i from from to to inclusive: ("F", 1, 16) gives "F1" to "F16", 16 names; from
// above to gives an empty list.
QStringList numbered(const QString &prefix, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names.append(prefix + QString::number(i));
    return names;
}

// The 26 single-letter names "A" to "Z".
QStringList letters()
{
    QStringList names;
    for (char c = 'A'; c <= 'Z'; ++c)
        names.append(QString(QLatin1Char(c)));
    return names;
}

const QList<Section> &allSections()
{
    // Function-local static, built on the first call and then shared by reference; no name appears
    // in two sections, so sectionOf has one answer per name.
    static const QList<Section> list{
            {"mouse", QT_TRANSLATE_NOOP("ActionSections", "Mouse"),
             {QStringLiteral("Left Click"), QStringLiteral("Right Click"), QStringLiteral("Left Hold"),
              QStringLiteral("Left Double Click"), QStringLiteral("Middle Click")}},
            {"letters", QT_TRANSLATE_NOOP("ActionSections", "Letters"), letters()},
            {"numbers", QT_TRANSLATE_NOOP("ActionSections", "Numbers"), numbered(QString(), 0, 9)},
            {"special", QT_TRANSLATE_NOOP("ActionSections", "Special"),
             {QStringLiteral("Enter"), QStringLiteral("Escape"), QStringLiteral("Backspace"), QStringLiteral("Tab"),
              QStringLiteral("Space"), QStringLiteral("Arrow Up"), QStringLiteral("Arrow Down"),
              QStringLiteral("Arrow Left"), QStringLiteral("Arrow Right")}},
            {"function", QT_TRANSLATE_NOOP("ActionSections", "Function"), numbered(QStringLiteral("F"), 1, 16)},
    };
    return list;
}

} // namespace

OneAllActionsForm::OneAllActionsForm(QObject *parent) : OneGestureActionDraft(parent)
{
    // Reading the model (a new state, output or gesture) sets the working
    // action too; the selection stays the one this screen was opened with.
    const auto keepSelection = [this] { setValue(actionField, m_currentAction); };
    connect(this, &SettingsDraft::appStateChanged, this, keepSelection);
    connect(this, &OneGestureActionDraft::targetChanged, this, keepSelection);
    // With an empty currentAction the field is empty (no save allowed) and sectionOf finds
    // nothing, so every section starts collapsed.
    _start();
}

void OneAllActionsForm::setCurrentAction(const QString &action)
{
    // An unchanged action returns early, so sections the user toggled are not collapsed again and
    // no signal fires.
    if (m_currentAction == action)
        return;
    m_currentAction = action;
    // _start runs before the signal, so QML sees the field and expansion already updated.
    _start();
    Q_EMIT currentActionChanged();
}

void OneAllActionsForm::_start()
{
    setValue(actionField, m_currentAction);
    // "F3" gives "function"; "None" or an unknown name gives an empty key, which matches no
    // section, so all close.
    const QString open = sectionOf(m_currentAction);
    // Every catalogue key is inserted again, which is what lets toggleSection accept all five.
    m_expanded.clear();
    for (const Section &section : allSections())
        m_expanded.insert(QString::fromLatin1(section.key), open == QLatin1String(section.key));
    Q_EMIT expandedChanged();
}

// Titles are translated on each read, so the current language applies.
QVariantList OneAllActionsForm::sections()
{
    QVariantList result;
    for (const Section &section : allSections()) {
        result.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(section.key)},
                                  {QStringLiteral("title"), QCoreApplication::translate("ActionSections", section.title)},
                                  {QStringLiteral("actions"), section.actions}});
    }
    return result;
}

QString OneAllActionsForm::sectionOf(const QString &action)
{
    for (const Section &section : allSections()) {
        if (section.actions.contains(action))
            return QString::fromLatin1(section.key);
    }
    return {};
}

void OneAllActionsForm::toggleSection(const QString &key)
{
    // Unknown keys are ignored, so the map keeps only the catalogue's keys.
    if (!m_expanded.contains(key))
        return;
    m_expanded.insert(key, !m_expanded.value(key).toBool());
    Q_EMIT expandedChanged();
}

void OneAllActionsForm::selectAction(const QString &action)
{
    // "None" is listed in no section, hence its own test; "Left Click" maps to "mouse" and is
    // taken, while a shown title or label maps to nothing and is dropped.
    if (action == noneAction() || !sectionOf(action).isEmpty())
        setValue(actionField, action);
}

bool OneAllActionsForm::canSave() const
{
    // Only an empty working action blocks the save; "None" counts as a selection.
    return !value(actionField).toString().isEmpty();
}

} // namespace vantor
