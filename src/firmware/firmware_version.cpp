/*
 * Converts version text to a FirmwareVersion and back: parseVersion drops a leading v and any -g
 * revision suffix, then takes a build number after + or -, and reads major, minor and patch from
 * dot-separated pieces.
 */
#include "firmware_version.h"

#include <QStringList>

namespace vantor {

namespace {

// A missing or non-numeric piece gives 0, so "1.x" reads as 1.0.0.
int pieceValue(const QStringList &pieces, qsizetype index)
{
    if (index >= pieces.size())
        return 0;
    bool ok = false;
    const int value = pieces[index].toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

QString FirmwareVersion::toVersionText() const
{
    return QStringLiteral("v%1.%2.%3").arg(major).arg(minor).arg(patch);
}

FirmwareVersion parseVersion(const QString &text)
{
    QString rest = text;
    if (rest.startsWith(QLatin1Char('v')))
        rest.remove(0, 1);
    // A source-revision suffix ("-g3abc") carries no version information.
    const qsizetype revision = rest.indexOf(QLatin1String("-g"));
    if (revision >= 0)
        rest.truncate(revision);

    QString core = rest;
    int build = 0;
    // '+' is tried first, so "1.4.2+5" gives build 5; "v1.4.2-17-g3abc" becomes "1.4.2-17" and
    // gives build 17.
    for (const QChar separator : {QLatin1Char('+'), QLatin1Char('-')}) {
        if (!rest.contains(separator))
            continue;
        const QStringList pieces = rest.split(separator);
        core = pieces.first();
        build = pieceValue(pieces, 1);
        break;
    }

    const QStringList numbers = core.split(QLatin1Char('.'));
    return FirmwareVersion{pieceValue(numbers, 0), pieceValue(numbers, 1), pieceValue(numbers, 2), build};
}

} // namespace vantor
