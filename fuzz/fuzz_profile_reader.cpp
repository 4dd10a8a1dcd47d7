// The profile reader on arbitrary texts: it refuses with a ProfileError or
// accepts; an accepted profile builds a model whose own profile is accepted
// again (what apply writes, dump reads back).
#include <cstddef>
#include <cstdint>

#include "connect_profile.h"
#include "one_profile.h"
#include "profile_document.h"
#include "profile_error.h"
#include "settings_profile.h"

namespace {

template <typename Profile, typename Model>
void buildAndReread(const vantor::Json &json)
{
    Model model;
    Profile::read(json).applyTo(model);
    try {
        Profile::read(vantor::settingsProfile(model));
    } catch (const vantor::ProfileError &) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const vantor::ProfileDocument document = vantor::parseProfileDocument(text);
        if (document.kind == vantor::ProfileKind::one)
            buildAndReread<vantor::OneProfile, vantor::VantorOneModel>(document.json);
        else
            buildAndReread<vantor::ConnectProfile, vantor::VantorConnectModel>(document.json);
    } catch (const vantor::ProfileError &) {
    }
    return 0;
}
