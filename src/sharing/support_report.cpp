/*
 * Builds the plain-text support report from a SupportReportFacts and takes the personal data out
 * of it. supportReportText writes the headings, the run facts, the device lines, the diagnostic
 * and history lines and the profile, then sends the whole body through
 * ReportRedaction::apply(QString). The profile is redacted as JSON first, so it stays a valid
 * profile before it is dumped. The text redaction runs in a fixed order (host names, device names,
 * known serial numbers, other long numbers, addresses, home folder, other absolute paths, login
 * name), and each step sees what the earlier steps wrote.
 */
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
    // The name must not be empty, since front() and back() are read. A \b goes only on a side that
    // is a letter or digit, because \b next to punctuation would demand a word character beyond
    // it. For example, "Bob's PC" gets \b at both ends and "(Lab)" gets it at neither.
    const QString escaped = QRegularExpression::escape(name);
    const bool wordStart = name.front().isLetterOrNumber();
    const bool wordEnd = name.back().isLetterOrNumber();
    return QRegularExpression((wordStart ? QStringLiteral("\\b") : QString()) + escaped
                              + (wordEnd ? QStringLiteral("\\b") : QString()));
}

QString systemText()
{
    // One line: product name; kernel type and version; CPU architecture.
    return QStringLiteral("%1; kernel %2 %3; %4")
            .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                 QSysInfo::currentCpuArchitecture());
}

} // namespace

// Longest first, so that "Office PC 2" is not half replaced by "Office PC".
QList<int> longestFirst(const QStringList &names)
{
    // Only the indices of names that are not blank are kept, so whitespace-only names never become
    // patterns. Each index still names its original position, so "Host 2" always means
    // m_hostNames[1].
    QList<int> order;
    for (int i = 0; i < names.size(); ++i) {
        if (!names[i].trimmed().isEmpty())
            order << i;
    }
    // stable_sort keeps names of equal length in their original order.
    std::stable_sort(order.begin(), order.end(), [&names](int a, int b) { return names[a].size() > names[b].size(); });
    return order;
}

// Folders of the app's own, which say nothing about the person.
bool isOwnFolder(const QString &name)
{
    // This is an exact, case-sensitive match on one path component, so "Vantor" and "vantor" are
    // both listed and "VANTOR" matches neither.
    static const QStringList own{QStringLiteral("backups"), QStringLiteral("profiles"), QStringLiteral("trials"),
                                 QStringLiteral("vantor-setup"), QStringLiteral("Vantor Setup"),
                                 QStringLiteral("vantor"), QStringLiteral("Vantor")};
    return own.contains(name);
}

ReportRedaction::ReportRedaction(QStringList hostNames, qint64 serialNumber, QString homeFolder,
                                 QStringList privateNames, QList<qint64> privateNumbers, QString userName)
    : m_hostNames(std::move(hostNames)),
      m_serialNumber(serialNumber),
      m_homeFolder(std::move(homeFolder)),
      m_privateNames(std::move(privateNames)),
      m_privateNumbers(std::move(privateNumbers)),
      m_userName(std::move(userName))
{
    // The device's own serial number joins the private numbers once, so apply() masks it in free
    // text as well. A value of zero or less counts as no serial.
    if (m_serialNumber > 0 && !m_privateNumbers.contains(m_serialNumber))
        m_privateNumbers << m_serialNumber;
}

// The first of the app's own folders, scanning from the left, keeps the rest of the path:
// "/media/usb/Vantor Setup/a.pdf" becomes "…/Vantor Setup/a.pdf". Failing that, a known file
// extension keeps only the last part: "/mnt/data/report.txt" becomes "…/report.txt". Anything
// else, such as "/mnt/data", becomes "…".
QString ReportRedaction::pathText(const QString &path)
{
    // Paths of the system's own (D-Bus objects, system folders) hold no one's name.
    static const QRegularExpression systemPath(QStringLiteral("^/(org|usr|proc|sys|dev|run/dbus)(/|$)"));
    // "/org/bluez/hci0" is returned whole. The (/|$) makes "/usr" match and "/usrx" not.
    if (systemPath.match(path).hasMatch())
        return path;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        if (isOwnFolder(parts[i]))
            return QStringLiteral("…/") + parts.mid(i).join(QLatin1Char('/'));
    }
    static const QRegularExpression fileName(QStringLiteral(R"(\.(json|pdf|txt|ini|conf|bin|png)$)"));
    if (!parts.isEmpty() && fileName.match(parts.last()).hasMatch())
        return QStringLiteral("…/") + parts.last();
    return QStringLiteral("…");
}

QString ReportRedaction::serialText(qint64 serialNumber)
{
    const QString digits = QString::number(serialNumber);
    // 123456789 gives "…6789"; 1234 stays "1234".
    return digits.size() <= 4 ? digits : QStringLiteral("…") + digits.right(4);
}

QString ReportRedaction::addressText(const QString &address)
{
    // Counts runs of two hex digits. With fewer than six, the text is not a full address and is
    // returned unchanged. "dev_aa_bb_cc_dd_ee_ff" and "AABBCCDDEEFF" both become "…:EE:FF",
    // upper-cased.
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
    // The index is 0-based and the label 1-based.
    return QStringLiteral("Host %1").arg(index + 1);
}

QString ReportRedaction::apply(QString text) const
{
    // Host names go before device names, and within each list longer names go first. The
    // placeholders hold no letters of the names, so a later name cannot match inside them.
    for (int i : longestFirst(m_hostNames))
        text.replace(wordPattern(m_hostNames[i]), hostText(i));
    for (int i : longestFirst(m_privateNames))
        text.replace(wordPattern(m_privateNames[i]), QStringLiteral("[name %1]").arg(i + 1));
    // Numbers up to 9999 are skipped, since serialText would show them whole anyway.
    for (qint64 number : m_privateNumbers) {
        if (number > 9999)
            text.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(number)), serialText(number));
    }
    // Any other long number may be a serial number too.
    static const QRegularExpression longNumber(QStringLiteral(R"(\b\d{8,}\b)"));
    // After each replacement the search restarts one character past the match, in the changed
    // text. The "…1234" written there has only four digits, so it cannot match again. "id
    // 123456789" becomes "id …6789".
    for (auto match = longNumber.match(text); match.hasMatch(); match = longNumber.match(text, match.capturedStart() + 1))
        text.replace(match.capturedStart(), match.capturedLength(), serialText(match.captured().toLongLong()));
    // Addresses as "AA:BB:CC:DD:EE:FF" and as BlueZ object paths ("dev_AA_BB_...").
    static const QRegularExpression address(
            QStringLiteral(R"(\b[0-9A-Fa-f]{2}([:_-])[0-9A-Fa-f]{2}(\1[0-9A-Fa-f]{2}){4}\b)"));
    // The result is built piece by piece from the unchanged text, so each match's offsets stay
    // valid. The \1 backreference needs one separator throughout: "AA:BB-CC:DD:EE:FF" is not taken
    // as an address.
    QString redacted;
    qsizetype from = 0;
    for (auto match = address.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        redacted += text.mid(from, m.capturedStart() - from) + addressText(m.captured());
        from = m.capturedEnd();
    }
    redacted += text.mid(from);
    // A size above 1 keeps a home of "/" from turning every slash into "~". Trailing slashes are
    // chopped first, so for a home of "/home/ann/" the text "/home/ann/x" becomes "~/x".
    if (m_homeFolder.size() > 1) {
        QString home = m_homeFolder;
        while (home.endsWith(QLatin1Char('/')))
            home.chop(1);
        redacted.replace(home, QStringLiteral("~"));
    }
    // Absolute paths left are outside the home folder (not a URL's, not after "~").
    static const QRegularExpression path(QStringLiteral(R"((?<![\w~.:/\]…])/[^\s"'(),;]+)"));
    // The buffer `text` is reused for the output while `redacted` is scanned. The lookbehind skips
    // a slash that follows a word character, "~", ".", ":", "/", "]" or "…", which leaves URLs,
    // "~/…", "…/…" and placeholders alone. A path ends at whitespace, a quote, a parenthesis, a
    // comma or a semicolon, so "(/mnt/x/a.txt)" becomes "(…/a.txt)".
    text.clear();
    from = 0;
    for (auto match = path.globalMatch(redacted); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        text += redacted.mid(from, m.capturedStart() - from) + pathText(m.captured());
        from = m.capturedEnd();
    }
    text += redacted.mid(from);
    // The login name is masked only when longer than one character, so a one-letter name does not
    // hit every word of that letter.
    if (m_userName.size() > 1)
        text.replace(wordPattern(m_userName), QStringLiteral("[user]"));
    return text;
}

// A profile that is not an object comes back unchanged. serialNumber takes the masked
// m_serialNumber, not the value stored in the profile, and a null deviceName stays null.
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
    // Each list is numbered on its own from "Host 1".
    for (const char *list : {"bluetoothDevices", "outputDevices"}) {
        if (!profile.contains(list) || !profile[list].is_array())
            continue;
        // The index counts every element, including skipped ones, so names follow list positions.
        // An entry whose deviceKey is "system" keeps its name.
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

QString loginName()
{
    // Reads USER, then LOGNAME. If both are empty the result is empty, and apply() then leaves the
    // user name alone.
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    return name;
}

QString supportReportText(const SupportReportFacts &facts, const QString &homeFolder)
{
    const ReportRedaction redaction(facts.hostNames, facts.serialNumber, homeFolder, facts.privateNames,
                                    facts.privateNumbers, loginName());
    // The title is added after redaction, so no private name or path rule can change it.
    const QString title = QStringLiteral("Vantor Setup support report\n");
    QString text;
    text += QStringLiteral("Created: %1\n\n").arg(facts.created.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")));
    text += QStringLiteral("App version: %1\n").arg(facts.appVersion);
    text += QStringLiteral("Qt version: %1 (built with %2)\n").arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR));
    text += QStringLiteral("System: %1\n").arg(systemText());
    text += QStringLiteral("Bluetooth adapter: %1\n").arg(facts.adapterState);
    for (const auto &[name, value] : facts.runFacts)
        text += QStringLiteral("%1: %2\n").arg(name, value);
    text += QLatin1Char('\n');
    text += QStringLiteral("Device\n");
    text += QStringLiteral("  Kind: %1\n").arg(facts.deviceKind);
    text += QStringLiteral("  Firmware version: %1\n").arg(facts.firmwareVersion);
    text += QStringLiteral("  Battery level: %1\n").arg(facts.batteryLevel);
    // The serial and address are masked here already. The final apply() leaves "…6789" (four
    // digits) and "…:EE:FF" (two byte pairs) as they are.
    text += QStringLiteral("  Serial number: %1\n").arg(ReportRedaction::serialText(facts.serialNumber));
    if (!facts.deviceAddress.isEmpty())
        text += QStringLiteral("  Address: %1\n").arg(ReportRedaction::addressText(facts.deviceAddress));
    text += QStringLiteral("\nDiagnostic lines of this run (%1, payloads cut, transfers summarised)\n")
                    .arg(facts.diagnosticLines.size());
    if (!facts.diagnosticNote.isEmpty())
        text += QStringLiteral("  (%1)\n").arg(facts.diagnosticNote);
    for (const QString &line : facts.diagnosticLines)
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
    text += QStringLiteral("\nLast changes (newest first)\n");
    if (facts.historyLines.isEmpty())
        text += QStringLiteral("  none on record\n");
    for (const QString &line : facts.historyLines)
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
    text += QStringLiteral("\nSettings (profile)\n");
    // dump uses an indent of 2 and no ASCII escaping, and the replace handler substitutes invalid
    // UTF-8 instead of throwing. The dumped profile then passes through the text redaction with
    // the rest of the body.
    text += QString::fromStdString(redaction.apply(facts.profile).dump(2, ' ', false, Json::error_handler_t::replace));
    text += QLatin1Char('\n');
    return title + redaction.apply(text);
}

} // namespace vantor
