#include "sim_test_certificates.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "sim_logging.h"

namespace vantor::sim {

namespace {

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

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Generated {
    QTemporaryDir directory;
    SimTestCertificates certificates;
    QString error;
};

} // namespace

// Built by shared() only.
class SimTestCertificatesBuilder {
public:
    static bool build(const QString &dir, SimTestCertificates *out, QString *error)
    {
        const QStringList curve{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        if (!runOpenssl(dir,
                        QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + curve
                                + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                              QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                              QStringLiteral("-subj"), QStringLiteral("/CN=Vantor Simulator Test CA"),
                                              QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                              QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                        error))
            return false;
        if (!runOpenssl(dir,
                        QStringList{QStringLiteral("req")} + curve
                                + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                              QStringLiteral("server.csr"), QStringLiteral("-subj"),
                                              QStringLiteral("/CN=localhost")},
                        error))
            return false;
        QFile extensions(dir + QStringLiteral("/server.ext"));
        if (!extensions.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write the certificate extensions");
            return false;
        }
        extensions.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n"
                         "basicConstraints=CA:FALSE\n"
                         "keyUsage=critical,digitalSignature,keyEncipherment\n"
                         "extendedKeyUsage=serverAuth\n");
        extensions.close();
        if (!runOpenssl(dir,
                        {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                         QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                         QStringLiteral("-set_serial"), QString::number(QDateTime::currentMSecsSinceEpoch()),
                         QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                         QStringLiteral("-extfile"), QStringLiteral("server.ext")},
                        error))
            return false;

        out->m_caFile = dir + QStringLiteral("/ca.pem");
        out->m_ca = QSslCertificate(readFile(out->m_caFile), QSsl::Pem);
        out->m_server = QSslCertificate(readFile(dir + QStringLiteral("/server.pem")), QSsl::Pem);
        out->m_key = QSslKey(readFile(dir + QStringLiteral("/server.key")), QSsl::Ec, QSsl::Pem);
        if (out->m_ca.isNull() || out->m_server.isNull() || out->m_key.isNull()) {
            *error = QStringLiteral("openssl wrote certificates Qt cannot read");
            return false;
        }
        return true;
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
        if (error)
            *error = generated->error;
        return nullptr;
    }
    return &generated->certificates;
}

} // namespace vantor::sim
