/*
 * Builds the fixed table of sendable key names once and tracks which of its sections are open for
 * a QML key picker. Setting the current key opens exactly the sections that hold it and closes the
 * rest, while toggle flips a single section. sections() rebuilds the QML maps on every read,
 * pairing the shared table with the open flags by index, so m_expanded must stay as long as the
 * table, which the constructor ensures.
 */
#include "connect_action_keyboard_picker.h"

#include <QCoreApplication>

namespace vantor {

namespace {

// Both ends are included, so range('A', 'Z') gives 26 one-character strings from "A" to "Z". If
// first comes after last, the list is empty.
QStringList range(QChar first, QChar last)
{
    QStringList keys;
    for (char16_t c = first.unicode(); c <= last.unicode(); ++c)
        keys.append(QString(QChar(c)));
    return keys;
}

} // namespace

const QList<ConnectActionKeyboardPicker::Section> &ConnectActionKeyboardPicker::keySections()
{
    // The table is built once, on the first call, and every later call returns the same list.
    static const QList<Section> sections = [] {
        QStringList functions;
        // Function keys run from "F1" to "F16".
        for (int n = 1; n <= 16; ++n)
            functions.append(QStringLiteral("F%1").arg(n));
        return QList<Section>{
                {QStringLiteral("Letters"), range(u'A', u'Z')},
                {QStringLiteral("Numbers"), range(u'0', u'9')},
                {QStringLiteral("Special"),
                 {QStringLiteral("Enter"), QStringLiteral("Escape"), QStringLiteral("Backspace"), QStringLiteral("Tab"),
                  QStringLiteral("Space"), QStringLiteral("Arrow Up"), QStringLiteral("Arrow Down"),
                  QStringLiteral("Arrow Left"), QStringLiteral("Arrow Right")}},
                {QStringLiteral("Function"), functions},
        };
    }();
    return sections;
}

ConnectActionKeyboardPicker::ConnectActionKeyboardPicker(QObject *parent) : QObject(parent)
{
    // One flag per section, all closed, so index i of m_expanded always matches section i of the
    // table.
    m_expanded = QList<bool>(keySections().size(), false);
}

void ConnectActionKeyboardPicker::setCurrentSelection(const QString &key)
{
    m_current = key;
    // A key is matched against every section, so "F3" opens only "Function". An empty key closes
    // them all.
    for (int i = 0; i < keySections().size(); ++i)
        m_expanded[i] = !key.isEmpty() && keySections().at(i).keys.contains(key);
    // Both signals are needed because currentSelection and sections notify on changed, and
    // expanded notifies on expandedChanged.
    Q_EMIT changed();
    Q_EMIT expandedChanged();
}

QVariantList ConnectActionKeyboardPicker::sections() const
{
    QVariantList result;
    for (int i = 0; i < keySections().size(); ++i) {
        const Section &section = keySections().at(i);
        // "title" keeps the untranslated text; "label" is that text translated in the
        // "ActionSections" context.
        result.append(QVariantMap{{QStringLiteral("title"), section.title},
                                  {QStringLiteral("label"), QCoreApplication::translate("ActionSections", section.title.toUtf8())},
                                  {QStringLiteral("keys"), section.keys},
                                  {QStringLiteral("expanded"), m_expanded.at(i)}});
    }
    return result;
}

void ConnectActionKeyboardPicker::toggle(int section)
{
    // An index from QML that is out of range is ignored, and no signal is emitted.
    if (section < 0 || section >= m_expanded.size())
        return;
    m_expanded[section] = !m_expanded[section];
    Q_EMIT expandedChanged();
}

} // namespace vantor
