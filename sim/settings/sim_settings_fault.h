#pragma once

namespace vantor::sim {

// A failure of one settings group (or one item of it) of a simulated device.
struct SimSettingsFault {
    enum class Kind {
        result, // reply {"RSLT": result}
        noReply, // answer nothing
        wrongType, // reads: every value of the group turned into text; writes: "RSLT" as text
        nonJson, // a reply body that is not JSON
    };
    Kind kind = Kind::result;
    int result = 8;
    // Requests still to fail; -1 for every request.
    int remaining = -1;
};

} // namespace vantor::sim
