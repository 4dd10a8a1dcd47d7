// Cold start of the application in demo mode to the first frame of the home
// screen (offscreen), its peak resident memory, and its CPU use while idle on
// the home screen. Usage: bench_app_start [RUNS] [IDLE_SECONDS] [PROGRAM]
// (PROGRAM: another build of vantor-setup, to compare)
#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <unistd.h>

namespace {

// utime + stime of a process, in seconds.
double cpuSeconds(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = file.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// Peak resident set size in MiB.
double peakRssMiB(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

struct Started {
    QProcess *process;
    double milliseconds;
};

QString program = QStringLiteral(VANTOR_SETUP_PATH);

Started start()
{
    auto *process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VANTOR_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    process->setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process->setReadChannel(QProcess::StandardError);
    process->start(program, {QStringLiteral("--simulator")});
    QByteArray seen;
    while (!seen.contains("first-frame")) {
        if (!process->waitForReadyRead(10000) && process->state() != QProcess::Running) {
            fprintf(stderr, "the application did not start: %s\n", seen.constData());
            return {process, -1};
        }
        seen += process->readAllStandardError();
    }
    return {process, double(timer.nsecsElapsed()) / 1e6};
}

void stop(QProcess *process)
{
    process->kill();
    process->waitForFinished();
    delete process;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const int idleSeconds = argc > 2 ? std::max(1, atoi(argv[2])) : 30;
    if (argc > 3)
        program = QString::fromLocal8Bit(argv[3]);

    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        Started s = start();
        if (s.milliseconds < 0)
            return 1;
        times.append(s.milliseconds);
        stop(s.process);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    printf("cold start to first frame: median %.1f ms over %d runs (min %.1f, max %.1f; goal <= 150 ms)\n", median,
           runs, times.first(), times.last());

    Started s = start();
    if (s.milliseconds < 0)
        return 1;
    const qint64 pid = s.process->processId();
    QThread::msleep(2000); // past start-up work
    const double cpuBefore = cpuSeconds(pid);
    QThread::msleep(1000ul * idleSeconds);
    const double cpuAfter = cpuSeconds(pid);
    const double share = 100.0 * (cpuAfter - cpuBefore) / idleSeconds;
    const double rss = peakRssMiB(pid);
    stop(s.process);
    printf("idle on the home screen: %.2f %% of a core over %d s (target <= 0.5 %%)\n", share, idleSeconds);
    printf("peak resident memory: %.1f MiB (target <= 80 MB)\n", rss);
    return 0;
}
