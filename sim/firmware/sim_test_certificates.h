#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vantor::sim {

// A throw-away certificate authority and a server certificate it signed (for
// localhost and 127.0.0.1), made with the openssl command when first needed
// and kept in a temporary directory for the life of the process. The
// simulated firmware service serves with them; clients trust caFile.
class SimTestCertificates {
public:
    // The process-wide set; null when openssl failed (error() says why).
    static const SimTestCertificates *shared(QString *error = nullptr);

    QString caFile() const { return m_caFile; }
    QSslCertificate caCertificate() const { return m_ca; }
    QSslCertificate serverCertificate() const { return m_server; }
    QSslKey serverKey() const { return m_key; }

private:
    friend class SimTestCertificatesBuilder;
    friend class SimTestCertificatesJob;
    QString m_caFile;
    QSslCertificate m_ca;
    QSslCertificate m_server;
    QSslKey m_key;
};

// A set of its own made like shared() does, without blocking: the openssl
// commands run one after the other while the event loop goes on; the files
// exist when done is called.
class SimTestCertificatesJob : public QObject {
public:
    explicit SimTestCertificatesJob(QObject *parent = nullptr);
    ~SimTestCertificatesJob() override;

    // done gets the set, or null and why not; called once, on this thread.
    void start(std::function<void(const SimTestCertificates *, const QString &)> done);

private:
    void _next();
    void _finish(const QString &error);

    QTemporaryDir m_directory;
    SimTestCertificates m_certificates;
    QList<QStringList> m_steps;
    QPointer<QProcess> m_process;
    std::function<void(const SimTestCertificates *, const QString &)> m_done;
};

} // namespace vantor::sim
