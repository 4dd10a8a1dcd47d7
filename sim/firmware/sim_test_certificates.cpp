/*
 * Creates a throw-away CA and a server certificate signed by it, by running the openssl command
 * three times in a temporary directory, then loads the resulting PEM files into Qt objects.
 * SimTestCertificatesBuilder holds the shared recipe: writeExtensions() must come first because
 * the last step reads server.ext, then steps() runs in order, then load(). shared() runs the
 * recipe synchronously once per process and keeps the directory and the result in a static.
 * SimTestCertificatesJob runs the same steps one QProcess at a time, starting each step from the
 * previous one's finished signal, and reports once through a callback.
 */
#include "sim_test_certificates.h"

#include <utility>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "sim_logging.h"

namespace vantor::sim {

namespace {

// Waits up to 10 seconds for openssl to start and up to 30 more for it to finish; stdout and
// stderr are merged so the failure text carries openssl's own diagnostics, and the message names
// only the subcommand, which is the first argument.
bool runOpenssl(const QString &directory, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted(10000)) {
        *error = QStringLiteral("cannot start openssl: %1").arg(process.errorString());
        return false;
    }
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("openssl %1 failed: %2").arg(arguments.value(0), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

// An unreadable file yields empty bytes, which load() turns into a null certificate or key and so
// into an error.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the temporary directory alive alongside the certificates loaded from it, so the files
// behind caFile() remain until the static holding this is destroyed.
struct Generated {
    QTemporaryDir directory;
    SimTestCertificates certificates;
    QString error;
};

} // namespace

// Made by shared() and SimTestCertificatesJob only.
class SimTestCertificatesBuilder {
public:
    // The openssl command lines, run one after the other in the directory
    // (after writeExtensions()).
    static QList<QStringList> steps()
    {
        // Both req steps make a new P-256 EC key without a passphrase, which is why load() reads
        // the server key as EC.
        const QStringList curve{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        // The CA is self-signed with CA:TRUE, the server request is made separately, and the x509
        // step signs it with the CA using server.ext; the serial is the current time in
        // milliseconds, so certificates made at different moments get different serials.
        return {
                QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + curve
                        + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                      QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                      QStringLiteral("-subj"), QStringLiteral("/CN=Vantor Simulator Test CA"),
                                      QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                      QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                QStringList{QStringLiteral("req")} + curve
                        + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                      QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")},
                {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                 QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                 QStringLiteral("-set_serial"), QString::number(QDateTime::currentMSecsSinceEpoch()),
                 QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                 QStringLiteral("-extfile"), QStringLiteral("server.ext")},
        };
    }

    static bool writeExtensions(const QString &dir, QString *error)
    {
        QFile extensions(dir + QStringLiteral("/server.ext"));
        if (!extensions.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write the certificate extensions");
            return false;
        }
        extensions.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n"
                         "basicConstraints=CA:FALSE\n"
                         "keyUsage=critical,digitalSignature,keyEncipherment\n"
                         "extendedKeyUsage=serverAuth\n");
        return true;
    }

    static bool load(const QString &dir, SimTestCertificates *out, QString *error)
    {
        out->m_caFile = caFileIn(dir);
        out->m_ca = QSslCertificate(readFile(out->m_caFile), QSsl::Pem);
        out->m_server = QSslCertificate(readFile(dir + QStringLiteral("/server.pem")), QSsl::Pem);
        out->m_key = QSslKey(readFile(dir + QStringLiteral("/server.key")), QSsl::Ec, QSsl::Pem);
        // Any of the three being null counts as failure, even when every openssl step exited with
        // 0.
        if (out->m_ca.isNull() || out->m_server.isNull() || out->m_key.isNull()) {
            *error = QStringLiteral("openssl wrote certificates Qt cannot read");
            return false;
        }
        return true;
    }

    static QString caFileIn(const QString &dir) { return dir + QStringLiteral("/ca.pem"); }

    static bool build(const QString &dir, SimTestCertificates *out, QString *error)
    {
        if (!writeExtensions(dir, error))
            return false;
        // Stops at the first failing step and leaves its message in error, since each later step
        // reads files that earlier ones wrote.
        for (const QStringList &step : steps()) {
            if (!runOpenssl(dir, step, error))
                return false;
        }
        return load(dir, out, error);
    }
};

const SimTestCertificates *SimTestCertificates::shared(QString *error)
{
    // Removed with its directory when the process ends.
    static const std::unique_ptr<Generated> generated = [] {
        auto g = std::make_unique<Generated>();
        if (!g->directory.isValid()) {
            g->error = QStringLiteral("cannot create a temporary directory");
        } else if (SimTestCertificatesBuilder::build(g->directory.path(), &g->certificates, &g->error)) {
            qCDebug(lcSim).noquote() << "sim: test certificates in" << g->directory.path();
        }
        return g;
    }();
    if (!generated->error.isEmpty()) {
        // error may be null; the failure is then reported only through the null return.
        if (error)
            *error = generated->error;
        return nullptr;
    }
    return &generated->certificates;
}

SimTestCertificatesJob::SimTestCertificatesJob(QObject *parent) : QObject(parent) {}

SimTestCertificatesJob::~SimTestCertificatesJob()
{
    // Disconnecting first keeps the killed process's finished signal from reaching _finish or done
    // during destruction; the wait is bounded at one second.
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

void SimTestCertificatesJob::start(std::function<void(const SimTestCertificates *, const QString &)> done)
{
    m_done = std::move(done);
    QString error;
    // Each early failure goes through _finish so that done is still called, with a null set and
    // the reason.
    if (!m_directory.isValid()) {
        _finish(QStringLiteral("cannot create a temporary directory"));
        return;
    }
    if (!SimTestCertificatesBuilder::writeExtensions(m_directory.path(), &error)) {
        _finish(error);
        return;
    }
    // The steps are copied into m_steps and consumed front to back by _next.
    m_steps = SimTestCertificatesBuilder::steps();
    _next();
}

void SimTestCertificatesJob::_next()
{
    // With no steps left, load()'s error string decides the outcome: an empty string means
    // success, and _finish then passes &m_certificates.
    if (m_steps.isEmpty()) {
        QString error;
        SimTestCertificatesBuilder::load(m_directory.path(), &m_certificates, &error);
        _finish(error);
        return;
    }
    const QStringList arguments = m_steps.takeFirst();
    m_process = new QProcess(this);
    m_process->setWorkingDirectory(m_directory.path());
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // Only a failure to start is handled here; crashes and non-zero exits arrive through finished
    // instead.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError problem) {
        if (problem == QProcess::FailedToStart)
            _finish(QStringLiteral("cannot start openssl: %1").arg(m_process->errorString()));
    });
    connect(m_process, &QProcess::finished, this, [this, arguments](int code, QProcess::ExitStatus status) {
        // m_process is cleared before _next so the next step can set its own, and deleteLater
        // keeps this object readable for the readAll below.
        QProcess *process = std::exchange(m_process, nullptr);
        process->deleteLater();
        if (status != QProcess::NormalExit || code != 0) {
            _finish(QStringLiteral("openssl %1 failed: %2").arg(arguments.value(0), QString::fromLocal8Bit(process->readAll())));
            return;
        }
        _next();
    });
    m_process->start(QStringLiteral("openssl"), arguments);
}

void SimTestCertificatesJob::_finish(const QString &error)
{
    // Disconnecting the running process, if any, stops its later signals from reaching _next or
    // _finish again.
    if (m_process) {
        m_process->disconnect(this);
        m_process->deleteLater();
        m_process = nullptr;
    }
    m_steps.clear();
    // Exchanging m_done for null makes done run at most once, even if _finish is reached twice.
    if (auto done = std::exchange(m_done, nullptr))
        done(error.isEmpty() ? &m_certificates : nullptr, error);
}

} // namespace vantor::sim
