#include "firmware_failure_cause.h"

namespace vantor {

QString firmwareFailureCause(const std::exception_ptr &failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const FirmwareServiceUnreachable &e) {
        return e.cause();
    } catch (const StateError &) {
        // The transport's "no connected device" and a link lost during an exchange.
        return QStringLiteral("the Bluetooth link was lost");
    } catch (const PlatformError &) {
        return QStringLiteral("the Bluetooth link was lost");
    } catch (...) {
    }
    return {};
}

} // namespace vantor
