#include "support_report.h"

#include <algorithm>

#include <QRegularExpression>
#include <QSysInfo>
#include <QtGlobal>

namespace vantor {

namespace {

// Whole-word occurrences of a name (a name may be part of another word: "PC").
QRegularExpression wordPattern(const QString &name)
{
    const QString escaped = QRegularExpression::escape(name);
    const bool wordStart = name.front().isLetterOrNumber();
    const bool wordEnd = name.back().isLetterOrNumber();
    return QRegularExpression((wordStart ? QStringLiteral("\\b") : QString()) + escaped
                              + (wordEnd ? QStringLiteral("\\b") : QString()));
}

QString systemText()
{
    return QStringLiteral("%1; kernel %2 %3; %4")
            .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                 QSysInfo::currentCpuArchitecture());
}

} // namespace

ReportRedaction::ReportRedaction(QStringList hostNames, qint64 serialNumber, QString homeFolder)
    : m_hostNames(std::move(hostNames)), m_serialNumber(serialNumber), m_homeFolder(std::move(homeFolder))
{
}

QString ReportRedaction::serialText(qint64 serialNumber)
{
    const QString digits = QString::number(serialNumber);
    return digits.size() <= 4 ? digits : QStringLiteral("…") + digits.right(4);
}

QString ReportRedaction::addressText(const QString &address)
{
    static const QRegularExpression bytes(QStringLiteral("[0-9A-Fa-f]{2}"));
    QStringList found;
    for (auto match = bytes.globalMatch(address); match.hasNext();)
        found << match.next().captured();
    if (found.size() < 6)
        return address;
    return QStringLiteral("…:%1:%2").arg(found[found.size() - 2], found.last()).toUpper();
}

QString ReportRedaction::hostText(int index) const
{
    return QStringLiteral("Host %1").arg(index + 1);
}

QString ReportRedaction::apply(QString text) const
{
    // Longer names first, so that "Office PC 2" is not half replaced by "Office PC".
    QList<int> order;
    for (int i = 0; i < m_hostNames.size(); ++i) {
        if (!m_hostNames[i].trimmed().isEmpty())
            order << i;
    }
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return m_hostNames[a].size() > m_hostNames[b].size(); });
    for (int i : order)
        text.replace(wordPattern(m_hostNames[i]), hostText(i));
    if (m_serialNumber > 9999)
        text.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(m_serialNumber)), serialText(m_serialNumber));
    // Addresses as "AA:BB:CC:DD:EE:FF" and as BlueZ object paths ("dev_AA_BB_...").
    static const QRegularExpression address(
            QStringLiteral(R"(\b[0-9A-Fa-f]{2}([:_-])[0-9A-Fa-f]{2}(\1[0-9A-Fa-f]{2}){4}\b)"));
    QString redacted;
    qsizetype from = 0;
    for (auto match = address.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        redacted += text.mid(from, m.capturedStart() - from) + addressText(m.captured());
        from = m.capturedEnd();
    }
    redacted += text.mid(from);
    if (m_homeFolder.size() > 1) {
        QString home = m_homeFolder;
        while (home.endsWith(QLatin1Char('/')))
            home.chop(1);
        redacted.replace(home, QStringLiteral("~"));
    }
    return redacted;
}

Json ReportRedaction::apply(Json profile) const
{
    if (!profile.is_object())
        return profile;
    if (profile.contains("device") && profile["device"].is_object()) {
        Json &device = profile["device"];
        if (device.contains("serialNumber"))
            device["serialNumber"] = serialText(m_serialNumber).toStdString();
        if (device.contains("deviceName") && !device["deviceName"].is_null())
            device["deviceName"] = "(left out)";
    }
    for (const char *list : {"bluetoothDevices", "outputDevices"}) {
        if (!profile.contains(list) || !profile[list].is_array())
            continue;
        int index = 0;
        for (Json &output : profile[list]) {
            if (output.is_object() && output.contains("name") && output["name"].is_string()
                && !(output.contains("deviceKey") && output["deviceKey"] == "system"))
                output["name"] = hostText(index).toStdString();
            ++index;
        }
    }
    return profile;
}

QString supportReportText(const SupportReportFacts &facts, const QString &homeFolder)
{
    const ReportRedaction redaction(facts.hostNames, facts.serialNumber, homeFolder);
    QString text;
    text += QStringLiteral("Vantor Setup support report\n");
    text += QStringLiteral("Created: %1\n\n").arg(facts.created.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")));
    text += QStringLiteral("App version: %1\n").arg(facts.appVersion);
    text += QStringLiteral("Qt version: %1 (built with %2)\n").arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR));
    text += QStringLiteral("System: %1\n").arg(systemText());
    text += QStringLiteral("Bluetooth adapter: %1\n\n").arg(facts.adapterState);
    text += QStringLiteral("Device\n");
    text += QStringLiteral("  Kind: %1\n").arg(facts.deviceKind);
    text += QStringLiteral("  Firmware version: %1\n").arg(facts.firmwareVersion);
    text += QStringLiteral("  Battery level: %1\n").arg(facts.batteryLevel);
    text += QStringLiteral("  Serial number: %1\n").arg(ReportRedaction::serialText(facts.serialNumber));
    if (!facts.deviceAddress.isEmpty())
        text += QStringLiteral("  Address: %1\n").arg(ReportRedaction::addressText(facts.deviceAddress));
    text += QStringLiteral("\nDiagnostic lines of this run (%1, payloads cut)\n").arg(facts.diagnosticLines.size());
    for (const QString &line : facts.diagnosticLines)
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
    text += QStringLiteral("\nLast changes (newest first)\n");
    if (facts.historyLines.isEmpty())
        text += QStringLiteral("  none on record\n");
    for (const QString &line : facts.historyLines)
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
    text += QStringLiteral("\nSettings (profile)\n");
    text += QString::fromStdString(redaction.apply(facts.profile).dump(2, ' ', false, Json::error_handler_t::replace));
    text += QLatin1Char('\n');
    return redaction.apply(text);
}

} // namespace vantor
