/*
 * Builds an HTML review page from pictures: each added picture is judged by its layout faults and,
 * when a baseline folder is set, by a pixel-by-pixel comparison with the same-named baseline PNG.
 * add records one entry per picture and writes a difference image beside the pictures when any
 * pixel moved; finish writes report.html from the entries, logs each failure and returns whether
 * all passed.
 */
#include "visual_report.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

namespace {

// Pixels that moved beyond the tolerance show red over a faded baseline.
QImage difference(const QImage &baseline, const QImage &image, qint64 &differing)
{
    // Expects both pictures in RGB32 and of the same size; add converts them and checks the size
    // first.
    QImage out(image.size(), QImage::Format_RGB32);
    differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(baseline.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        auto *d = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A pixel's change is the largest change of its three channels, so a shift of 30 in
            // red alone counts even when green and blue match.
            const int delta = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                        std::abs(qBlue(a[x]) - qBlue(b[x]))});
            if (delta > VisualReport::channelTolerance) {
                ++differing;
                d[x] = qRgb(255, 0, 0);
            } else {
                // Unchanged pixels become a light grey from 192 to 255: a black baseline pixel
                // gives 192, a white one 192 + 255/4 = 255.
                const int grey = 192 + qGray(a[x]) / 4;
                d[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return out;
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

VisualReport::VisualReport(const QDir &output, const QString &baselineDir, const QString &title)
    : m_output(output), m_baselineDir(baselineDir), m_title(title)
{
}

void VisualReport::add(const QString &name, const QImage &image, const QStringList &layoutFaults,
                       const QStringList &knownFaults)
{
    Entry entry;
    entry.name = name;
    entry.faults = layoutFaults;
    entry.known = knownFaults;
    // Known faults are stored but never clear passed.
    entry.passed = layoutFaults.isEmpty();
    // With no baseline folder the entry has no verdict and passes or fails on its layout faults
    // alone.
    if (!m_baselineDir.isEmpty()) {
        const QString baselinePath = QDir(m_baselineDir).filePath(name + QStringLiteral(".png"));
        entry.baseline = baselinePath;
        const QImage baseline(baselinePath);
        const QImage current = image.convertToFormat(QImage::Format_RGB32);
        if (baseline.isNull()) {
            entry.verdict = QStringLiteral("no baseline");
            entry.passed = false;
        } else if (baseline.size() != current.size()) {
            entry.verdict = QStringLiteral("size %1x%2, baseline %3x%4")
                                    .arg(current.width()).arg(current.height()).arg(baseline.width()).arg(baseline.height());
            entry.passed = false;
        } else {
            qint64 differing = 0;
            const QImage diff = difference(baseline.convertToFormat(QImage::Format_RGB32), current, differing);
            // Example: in a 1000x2000 picture 4000 differing pixels give a share of 0.002, which
            // still passes since only a share above maxDifferingShare fails; 4001 fail.
            const double share = double(differing) / (double(current.width()) * current.height());
            entry.verdict = QStringLiteral("%1 pixels differ (%2 %)").arg(differing).arg(share * 100, 0, 'f', 3);
            // The difference image is written even when the share passes, so small changes can
            // still be looked at.
            if (differing > 0) {
                entry.difference = name + QStringLiteral("-difference.png");
                diff.save(m_output.filePath(entry.difference));
            }
            if (share > maxDifferingShare)
                entry.passed = false;
        }
    }
    m_entries.append(entry);
}

bool VisualReport::finish()
{
    bool passed = true;
    QFile file(m_output.filePath(QStringLiteral("report.html")));
    // When report.html cannot be opened, false is returned and nothing is logged for the entries.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream html(&file);
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << escaped(m_title)
         << "</title><style>body{font-family:sans-serif}img{max-width:320px;border:1px solid #888}"
            ".fail{color:#b00020}td{vertical-align:top;padding:4px}</style></head><body>\n<h1>"
         << escaped(m_title) << "</h1>\n<table>\n<tr><th>Picture</th><th>Baseline</th><th>New</th><th>Difference</th></tr>\n";
    for (const Entry &entry : std::as_const(m_entries)) {
        passed &= entry.passed;
        html << "<tr><td><b" << (entry.passed ? "" : " class=\"fail\"") << ">" << escaped(entry.name) << "</b><br>"
             << (entry.passed ? "passed" : "FAILED") << "<br>" << escaped(entry.verdict);
        for (const QString &fault : entry.faults)
            html << "<br><span class=\"fail\">" << escaped(fault) << "</span>";
        for (const QString &fault : entry.known)
            html << "<br>known: " << escaped(fault);
        html << "</td><td>";
        // The baseline is linked by an absolute file URL since its folder may be elsewhere; the
        // new and difference pictures are names relative to the report's own folder.
        if (!entry.baseline.isEmpty() && QFileInfo::exists(entry.baseline))
            html << "<img src=\"file://" << escaped(QFileInfo(entry.baseline).absoluteFilePath()) << "\">";
        html << "</td><td><img src=\"" << escaped(entry.name) << ".png\"></td><td>";
        if (!entry.difference.isEmpty())
            html << "<img src=\"" << escaped(entry.difference) << "\">";
        html << "</td></tr>\n";
        if (!entry.passed) {
            qWarning("%s: %s", qPrintable(entry.name), qPrintable(entry.verdict));
            for (const QString &fault : entry.faults)
                qWarning("  %s", qPrintable(fault));
        }
    }
    html << "</table></body></html>\n";
    qInfo("report: %s", qPrintable(m_output.filePath(QStringLiteral("report.html"))));
    // With no entries this returns true.
    return passed;
}
