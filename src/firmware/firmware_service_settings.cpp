/*
 * Resolves and checks the firmware service settings. fromCommandLine() starts from
 * fromEnvironment(), which starts from the struct's defaults, and each layer overrides field by
 * field. validate() reports the first problem it finds. extraCaCertificates() rereads the CA file
 * on every call.
 */
#include "firmware_service_settings.h"

#include <QCommandLineParser>
#include <QFile>

namespace vantor {

namespace {

const QString kUrlOption = QStringLiteral("firmware-url");
const QString kContactOption = QStringLiteral("support-contact");
const QString kCaOption = QStringLiteral("firmware-ca");
const QString kUrlVariable = QStringLiteral("VANTOR_FIRMWARE_URL");
const QString kContactVariable = QStringLiteral("VANTOR_SUPPORT_CONTACT");
const QString kCaVariable = QStringLiteral("VANTOR_FIRMWARE_CA");

} // namespace

std::optional<QString> checkFirmwareServiceUrl(const QString &baseUrl)
{
    const QUrl url(baseUrl, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return QStringLiteral("The firmware service URL must be an https:// address (got \"%1\")").arg(baseUrl);
    if (url.hasQuery() || url.hasFragment())
        return QStringLiteral("The firmware service URL must not have a query or fragment (got \"%1\")").arg(baseUrl);
    return std::nullopt;
}

std::optional<QString> FirmwareServiceSettings::validate() const
{
    // The URL is checked first, so a bad URL is the one reported even when the CA file is also
    // unusable.
    if (auto problem = checkFirmwareServiceUrl(baseUrl))
        return problem;
    if (!caCertificateFile.isEmpty()) {
        QFile file(caCertificateFile);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("Cannot read the firmware CA certificate file \"%1\"").arg(caCertificateFile);
        // A readable file with no PEM certificate in it is rejected here; extraCaCertificates()
        // alone would just return an empty list for it.
        if (QSslCertificate::fromData(file.readAll(), QSsl::Pem).isEmpty())
            return QStringLiteral("No PEM certificate in \"%1\"").arg(caCertificateFile);
    }
    return std::nullopt;
}

QList<QSslCertificate> FirmwareServiceSettings::extraCaCertificates() const
{
    if (caCertificateFile.isEmpty())
        return {};
    // The file is read again on every call, and an unreadable file gives an empty list.
    return QSslCertificate::fromPath(caCertificateFile, QSsl::Pem);
}

void FirmwareServiceSettings::addOptions(QCommandLineParser &parser)
{
    parser.addOption({kUrlOption,
                      QStringLiteral("Firmware service base URL, https:// only (env %1; default %2).")
                              .arg(kUrlVariable, defaultBaseUrl),
                      QStringLiteral("url")});
    parser.addOption({kContactOption,
                      QStringLiteral("Support contact shown in firmware error messages (env %1; default %2).")
                              .arg(kContactVariable, defaultSupportContact),
                      QStringLiteral("email")});
    parser.addOption({kCaOption,
                      QStringLiteral("Extra trusted CA certificate (PEM) for the firmware service (env %1).").arg(kCaVariable),
                      QStringLiteral("file")});
}

FirmwareServiceSettings FirmwareServiceSettings::fromEnvironment(const QProcessEnvironment &environment)
{
    FirmwareServiceSettings settings;
    // For the URL and the contact, an empty variable counts as unset and the default is kept. The
    // CA path is taken as it is, and an empty path means no extra certificate.
    if (const QString url = environment.value(kUrlVariable); !url.isEmpty())
        settings.baseUrl = url;
    if (const QString contact = environment.value(kContactVariable); !contact.isEmpty())
        settings.supportContact = contact;
    settings.caCertificateFile = environment.value(kCaVariable);
    return settings;
}

FirmwareServiceSettings FirmwareServiceSettings::fromCommandLine(const QCommandLineParser &parser,
                                                                 const QProcessEnvironment &environment)
{
    FirmwareServiceSettings settings = fromEnvironment(environment);
    // isSet() is true even for an option given an empty value, so "--firmware-url=" replaces the
    // URL with "" and validate() then rejects it.
    if (parser.isSet(kUrlOption))
        settings.baseUrl = parser.value(kUrlOption);
    if (parser.isSet(kContactOption))
        settings.supportContact = parser.value(kContactOption);
    if (parser.isSet(kCaOption))
        settings.caCertificateFile = parser.value(kCaOption);
    return settings;
}

} // namespace vantor
