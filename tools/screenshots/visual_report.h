#pragma once

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

class QImage;

// Compares rendered pictures with their baselines and writes report.html
// (baseline, new picture, difference, and the layout faults of each picture)
// to the output folder for review.
class VisualReport
{
public:
    // A pixel differs when a colour channel moves by more than this; a
    // picture differs when more than `maxDifferingShare` of its pixels do.
    static constexpr int channelTolerance = 24;
    static constexpr double maxDifferingShare = 0.002;

    VisualReport(const QDir &output, const QString &baselineDir, const QString &title);

    // Records one picture (already written as OUTPUT/NAME.png) with its layout
    // faults; those listed as known are shown but fail nothing.
    void add(const QString &name, const QImage &image, const QStringList &layoutFaults,
             const QStringList &knownFaults = {});
    // Writes report.html; true when every picture matched and kept the rules.
    bool finish();

private:
    struct Entry {
        QString name;
        QString baseline; // empty: compared with none
        QString difference;
        QString verdict;
        QStringList faults;
        QStringList known;
        bool passed = true;
    };
    QDir m_output;
    QString m_baselineDir;
    QString m_title;
    QList<Entry> m_entries;
};
