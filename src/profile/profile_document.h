#pragma once

#include <QByteArray>
#include <QString>

#include "json.h"

namespace vantor {

enum class ProfileKind { one, connect };

// "One" or "Connect", as the profile's kind member spells it.
QString profileKindName(ProfileKind kind);

// A profile text that is JSON and announces itself as a profile this program
// reads: format "vantor-profile", version 1, kind "One" or "Connect". Its
// settings are checked by OneProfile and ConnectProfile.
struct ProfileDocument {
    ProfileKind kind;
    Json json;
};

// Largest profile text read, and deepest nesting: a real profile is a few
// kilobytes and four levels deep.
inline constexpr qsizetype maxProfileTextSize = 1024 * 1024;
inline constexpr int maxProfileDepth = 32;

// The deepest nesting of brackets outside strings; counted before parsing, as
// the parser and the JSON values it builds recurse once per level.
int jsonNestingDepth(const QByteArray &text);

// Throws a ProfileError saying why the text is not such a profile.
ProfileDocument parseProfileDocument(const QByteArray &text);
// The header checks alone, on parsed JSON.
ProfileKind checkProfileHeader(const Json &json);

namespace profile {
class ProfileFields;
// Accepts the members every profile has besides its settings: the header,
// the device information (never written) and a backup's note.
void readCommonMembers(ProfileFields &root);
} // namespace profile

} // namespace vantor
