/*
 * Turns a profile text into a ProfileDocument in three guarded steps: a size limit, a nesting
 * limit counted without parsing, then a parse that reports bad JSON as a value instead of an
 * exception. checkProfileHeader then reads the format, version and kind members and picks the
 * device kind. The settings themselves are left to the device readers. readCommonMembers lets
 * those readers' ProfileFields accept the header, device and backup members so that their final
 * unknown-field check does not refuse them.
 */
#include "profile_document.h"

#include "profile_error.h"
#include "profile_fields.h"
#include "settings_profile.h"

namespace vantor {

// Scans once with two flags: inString ignores brackets inside texts, and escaped keeps a \" from
// ending a text. For {"a":[1],"b":"[["} the result is 2.
int jsonNestingDepth(const QByteArray &text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Pre-increment, so deepest sees the level just entered.
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

QString profileKindName(ProfileKind kind)
{
    return kind == ProfileKind::one ? QStringLiteral("One") : QStringLiteral("Connect");
}

ProfileDocument parseProfileDocument(const QByteArray &text)
{
    // The cheap size check comes first, so the byte scan and the parse only ever see bounded text.
    if (text.size() > maxProfileTextSize)
        throw ProfileError(QString(), QStringLiteral("the file is larger than %1 bytes and is not a profile").arg(maxProfileTextSize));
    if (jsonNestingDepth(text) > maxProfileDepth)
        throw ProfileError(QString(), QStringLiteral("the file is nested deeper than a profile (%1 levels)").arg(maxProfileDepth));
    // The last argument turns exceptions off, so malformed text yields a discarded value that is
    // tested next.
    Json json = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (json.is_discarded())
        throw ProfileError(QString(), QStringLiteral("the file is not JSON"));
    const ProfileKind kind = checkProfileHeader(json);
    return {kind, std::move(json)};
}

ProfileKind checkProfileHeader(const Json &json)
{
    using namespace profile;
    if (!json.is_object())
        throw ProfileError(QString(), QStringLiteral("the file is not a profile (not a JSON object)"));
    const auto format = json.find("format");
    // Comparing the JSON value with a string also fails for a non-string format, so a number here
    // gets the same message.
    if (format == json.end() || *format != "vantor-profile")
        throw ProfileError(QStringLiteral("format"), QStringLiteral("the file is not a profile (expected \"vantor-profile\")"));
    const auto version = json.find("version");
    if (version == json.end())
        throw ProfileError(QStringLiteral("version"), QStringLiteral("missing"));
    // An integer is required, so 1.0 is refused even though it equals the supported version.
    if (!version->is_number_integer() || *version != profileFormatVersion)
        throw ProfileError(QStringLiteral("version"), QStringLiteral("version %1 is not supported (this program reads version %2)")
                                                              .arg(QString::fromStdString(version->dump()))
                                                              .arg(profileFormatVersion));
    const auto kind = json.find("kind");
    if (kind == json.end())
        throw ProfileError(QStringLiteral("kind"), QStringLiteral("missing"));
    if (*kind == "One")
        return ProfileKind::one;
    if (*kind == "Connect")
        return ProfileKind::connect;
    // A kind that is not a string, such as 1, matches neither name and ends up here, shown by its
    // JSON text.
    throw ProfileError(QStringLiteral("kind"), QStringLiteral("unknown device kind %1 (expected \"One\" or \"Connect\")")
                                                       .arg(QString::fromStdString(kind->dump())));
}

namespace profile {

void readCommonMembers(ProfileFields &root)
{
    root.skip("format");
    root.skip("version");
    root.skip("kind");
    // Building the ProfileFields only checks that device is an object. finish() is never called on
    // it, so its members are not checked.
    if (const Json *device = root.optional("device"))
        const ProfileFields checked(*device, root.pathOf("device"));
    if (const Json *backup = root.optional("backup"))
        const ProfileFields checked(*backup, root.pathOf("backup"));
}

} // namespace profile

} // namespace vantor
