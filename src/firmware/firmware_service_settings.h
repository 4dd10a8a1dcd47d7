#pragma once

#include <optional>

#include <QList>
#include <QProcessEnvironment>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class QCommandLineParser;

namespace vantor {

// The firmware service settings: where the service is, whom users contact when
// an update fails, and an optional extra CA certificate to trust (a private
// service or the simulator). Certificate verification itself is never off.
//
// Command-line options, each with an environment fallback:
//   --firmware-url URL        VANTOR_FIRMWARE_URL     (default defaultBaseUrl)
//   --support-contact EMAIL   VANTOR_SUPPORT_CONTACT  (default defaultSupportContact)
//   --firmware-ca FILE        VANTOR_FIRMWARE_CA      (PEM; default none)
// The default host is a reserved name (".example"): a build that ships must
// set the real one, and an unset one can never reach a stranger's server.
struct FirmwareServiceSettings {
    static inline const QString defaultBaseUrl = QStringLiteral("https://firmware.vantor.example/production");
    static inline const QString defaultSupportContact = QStringLiteral("support@vantor.example");

    QString baseUrl = defaultBaseUrl;
    QString supportContact = defaultSupportContact;
    QString caCertificateFile;

    // Null when the settings are usable, else the reason (a base URL that is not
    // https://, a CA file that cannot be read).
    std::optional<QString> validate() const;
    // The extra trusted certificates; empty when no file is set or it holds none.
    QList<QSslCertificate> extraCaCertificates() const;

    // Adds the three options to a parser (the app's and the CLI's).
    static void addOptions(QCommandLineParser &parser);
    // Options first, then the environment, then the defaults.
    static FirmwareServiceSettings fromCommandLine(const QCommandLineParser &parser,
                                                   const QProcessEnvironment &environment
                                                   = QProcessEnvironment::systemEnvironment());
    static FirmwareServiceSettings fromEnvironment(const QProcessEnvironment &environment
                                                   = QProcessEnvironment::systemEnvironment());
};

// Null when the URL is an absolute https:// URL with a host, else the reason.
std::optional<QString> checkFirmwareServiceUrl(const QString &baseUrl);

} // namespace vantor
