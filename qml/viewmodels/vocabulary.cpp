/*
 * Translates device vocabulary (switch, gesture and group names) in the "Vocabulary" translation
 * context. A name is first looked up as it stands. If that fails and it ends in a number, the name
 * with the number swapped for %1 is looked up, and the number is put back into the translation.
 */
#include "vocabulary.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace vantor {

namespace {

constexpr char context[] = "Vocabulary";

QString lookUp(const QString &source)
{
    const QByteArray utf8 = source.toUtf8();
    // translate() returns the source unchanged when there is no translation, which is how callers
    // tell a hit from a miss.
    return QCoreApplication::translate(context, utf8.constData());
}

} // namespace

QString vocabularyText(const QString &name)
{
    if (name.isEmpty())
        return name;
    const QString exact = lookUp(name);
    if (exact != name)
        return exact;
    // "Switch 4", "Manual Switch 2": the pattern with the number put back.
    static const QRegularExpression numbered(QStringLiteral("^(.*\\S) (\\d+)$"));
    if (const QRegularExpressionMatch m = numbered.match(name); m.hasMatch()) {
        const QString pattern = m.captured(1) + QStringLiteral(" %1");
        const QString translated = lookUp(pattern);
        if (translated != pattern)
            return translated.arg(m.captured(2));
    }
    return name;
}

QStringList vocabularyTexts(const QStringList &names)
{
    QStringList texts;
    texts.reserve(names.size());
    for (const QString &name : names)
        texts.append(vocabularyText(name));
    return texts;
}

} // namespace vantor
