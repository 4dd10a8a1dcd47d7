/*
 * Asks on standard error whether to keep new settings and waits for a line on standard input until
 * a deadline. Question owns the input notifier, a 50 ms poll timer and its own SIGINT handler
 * while it waits; only "y" or "yes", in any case, keeps them, while the deadline, the end of input
 * or Ctrl-C mean no. askToKeep keeps the Question on the heap and returns its answer.
 */
#include "trial_prompt.h"

#include <atomic>
#include <csignal>
#include <memory>

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include "completer.h"

namespace vantor::cli {

namespace {

std::atomic<bool> promptInterrupted{false};

// Only sets the flag; the poll timer turns it into a no.
extern "C" void onTrialPromptInterrupt(int)
{
    promptInterrupted = true;
}

constexpr int announceEverySeconds = 10;

// Waits for the answer; owns the notifier and timers while it does.
class Question {
public:
    Question(QTextStream &err, int seconds)
        : m_err(err), m_deadline(std::chrono::seconds(seconds)),
          m_terminal(::isatty(STDERR_FILENO) == 1), m_input(STDIN_FILENO, QSocketNotifier::Read)
    {
        promptInterrupted = false;
        m_previous = std::signal(SIGINT, onTrialPromptInterrupt);
        QObject::connect(&m_input, &QSocketNotifier::activated, &m_input, [this] { _read(); });
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { _check(); });
        m_poll.start(50);
        _show(seconds);
    }
    ~Question() { std::signal(SIGINT, m_previous); }
    Question(const Question &) = delete;
    Question &operator=(const Question &) = delete;

    auto wait() const { return m_answer.wait(); }

private:
    // Only the first answer counts; later calls return at once.
    void _answer(bool keep)
    {
        if (m_answer.isCompleted())
            return;
        m_input.setEnabled(false);
        m_poll.stop();
        if (m_terminal)
            m_err << '\n';
        m_err.flush();
        m_answer.complete(keep);
    }

    void _read()
    {
        char buffer[256];
        // A read may bring part of a line; bytes gather in m_line until a newline arrives.
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            _answer(false); // the end of input
            return;
        }
        m_line.append(buffer, int(got));
        const qsizetype end = m_line.indexOf('\n');
        if (end < 0)
            return;
        // For example, " Yes \n" trims and lowers to "yes", which keeps the settings.
        const QByteArray answer = m_line.left(end).trimmed().toLower();
        _answer(answer == "y" || answer == "yes");
    }

    void _check()
    {
        if (promptInterrupted || m_deadline.hasExpired()) {
            _answer(false);
            return;
        }
        // Rounds up: 4200 ms left shows 5.
        const int left = int((m_deadline.remainingTime() + 999) / 1000);
        // A terminal updates every second; other output only at multiples of 10 seconds.
        if (left != m_shown && (m_terminal || left % announceEverySeconds == 0))
            _show(left);
    }

    void _show(int left)
    {
        m_shown = left;
        if (m_terminal)
            m_err << "\rKeep these settings? [y/N] (reverting in " << left << " s) ";
        else
            m_err << "Keep these settings? [y/N] (reverting in " << left << " s)\n";
        m_err.flush();
    }

    QTextStream &m_err;
    int m_shown = -1;
    QDeadlineTimer m_deadline;
    bool m_terminal;
    QSocketNotifier m_input;
    QTimer m_poll;
    QByteArray m_line;
    Completer<bool> m_answer;
    void (*m_previous)(int) = SIG_DFL;
};

} // namespace

QCoro::Task<bool> askToKeep(QTextStream &err, int seconds)
{
    // On the heap so that its address, which the lambdas capture, holds while the coroutine is
    // suspended.
    auto question = std::make_unique<Question>(err, seconds);
    co_return co_await question->wait();
}

} // namespace vantor::cli
