#pragma once

#include <memory>

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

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
    QString m_caFile;
    QSslCertificate m_ca;
    QSslCertificate m_server;
    QSslKey m_key;
};

} // namespace vantor::sim
