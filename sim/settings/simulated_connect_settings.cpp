/*
 * Builds the settings of a simulated Connect hub: a schema of seven groups with per-member rules,
 * and a factory state holding those same groups, both handed to SimulatedSettings. Each schema
 * group must also exist in the factory state, because the settings look groups up in the state
 * with at(). Item-shaped groups only take writes to items already present, so the factory state
 * also fixes which items (T0 to T3, BT0 to BT2, SYS) can be changed.
 */
#include "simulated_connect_settings.h"

#include <QByteArray>

#include "simulated_device.h"
#include "simulated_settings.h"

namespace vantor::sim {

namespace {

// One entry of an output mapping list; IDI, RC and RP are always 0 here, and C stays 0 unless
// given, as in the last cell of BT0 (40).
Json cell(int si, int ii, int oi, int c = 0)
{
    return Json{{"IDI", 0}, {"SI", si}, {"II", ii}, {"OI", oi}, {"C", c}, {"RC", 0}, {"RP", 0}};
}

SettingsSchema connectSchema()
{
    SettingsSchema schema;
    schema["H"] = {GroupRules::Shape::members, true, {{"VL", integerIn(0, 3)}, {"FL", integerIn(0, 1)}}, {}};
    // "C" is not writable: any write to it is rejected, while a "?" read of it still works.
    schema["C"] = {GroupRules::Shape::members, false, {}, {}};
    schema["M"] = {GroupRules::Shape::items, true, {{"TT", integerIn(0, 4)}, {"TL", integerIn(0, 10)}}, {}};
    schema["DC"] = {GroupRules::Shape::items,
                    true,
                    {{"SL", integerIn(0, 5)},
                     {"TM", integerIn(25, 2000)},
                     {"ST", integerIn(0, 2)},
                     {"GP", integerIn(0, 2)},
                     {"AT", numbers(2)},
                     {"GT", numbers(2)}},
                    {}};
    schema["PR"] = {GroupRules::Shape::items,
                    true,
                    {{"PB", integers(2, -90, 90)}, {"RB", integers(2, -90, 90)}, {"YB", integers(2, -90, 90)}},
                    {}};
    // Member rules shared by every OD item; the loop below adds the slots A1 to A6, each under
    // integerIn(0, 255).
    MemberRules output = {{"DN", anyText()},         {"SP", integerIn(0, 1)},     {"XC", numbers(2)},
                          {"YC", numbers(2)},        {"XA", anyNumber()},         {"YA", anyNumber()},
                          {"MS", integerIn(1, 15)},  {"SS", integerIn(1, 5)},     {"OS", integerIn(0, 4)},
                          {"CD", integerIn(25, 500)}, {"DD", integerIn(100, 1000)}, {"KD", integerIn(25, 500)}};
    for (const char *slot : {"A1", "A2", "A3", "A4", "A5", "A6"})
        output[slot] = integerIn(0, 255);
    schema["OD"] = {GroupRules::Shape::items, true, output, {}};
    // A cellLists group: a write replaces an item's whole array and is checked cell by cell rather
    // than against member rules.
    schema["OM"] = {GroupRules::Shape::cellLists, true, {}, {}};
    return schema;
}

// Only the name and SP vary between items; every other member gets the same default, and each fits
// the rules in connectSchema.
Json outputDevice(const std::string &dn, int invertScroll)
{
    return Json{{"DN", dn},  {"SP", invertScroll}, {"XC", {-0.5, 0.5}}, {"YC", {-0.5, 0.5}}, {"XA", 0.2}, {"YA", 0.2},
                {"MS", 8},   {"SS", 3},            {"OS", 0},           {"CD", 100},         {"DD", 200}, {"KD", 100},
                {"A1", 4},   {"A2", 5},            {"A3", 6},           {"A4", 7},           {"A5", 8},   {"A6", 9}};
}

Json connectFactoryState()
{
    Json state = Json::object();
    state["H"] = Json{{"VL", 2}, {"FL", 1}};
    state["C"] = Json{{"CS", 1}};

    // Tracer A proportional on the head, B gesture on the wrist, C off,
    // the controller as body reference on the chest.
    const int modes[] = {4, 3, 0, 1};
    const int locations[] = {0, 5, 0, 8};
    Json m = Json::object(), dc = Json::object(), pr = Json::object();
    // Builds items T0 to T3 of M, DC and PR together, taking TT and TL for each from the two
    // arrays above.
    for (int i = 0; i < 4; ++i) {
        const std::string t = "T" + std::to_string(i);
        m[t] = Json{{"TT", modes[i]}, {"TL", locations[i]}};
        dc[t] = Json{{"SL", 2}, {"TM", 500}, {"ST", 0}, {"GP", 0}, {"AT", {0.15, 0.05}}, {"GT", {125.0, 25.0}}};
        pr[t] = Json{{"PB", {-20, 20}}, {"RB", {-20, 20}}, {"YB", {-20, 20}}};
    }
    state["M"] = m;
    state["DC"] = dc;
    state["PR"] = pr;

    Json od = Json::object();
    od["BT0"] = outputDevice(paddedHostName("Desktop", 3), 1);
    od["BT1"] = outputDevice(paddedHostName("Laptop", 0), 1);
    od["BT2"] = outputDevice("", 1);
    // Set after outputDevice, so BT1 is the only item whose A2 differs from the shared default.
    od["BT1"]["A2"] = 11; // switch 2 of the laptop sends "H"
    state["OD"] = od;

    Json om = Json::object();
    // Host 1: a joystick cursor from Tracer A, a press & hold on its right
    // tilt, and two switches from Tracer B.
    om["BT0"] = Json::array({cell(0, 1, 3), cell(0, 0, 2), cell(0, 0, 0), cell(0, 1, 1), cell(0, 9, 10),
                             cell(1, 30, 19), cell(1, 31, 22, 40)});
    // Host 2: a pointer cursor from Tracer A, its cells interleaved with a switch.
    om["BT1"] = Json::array({cell(0, 1, 3), cell(1, 30, 22), cell(0, 0, 2), cell(0, 5, 4), cell(0, 4, 5)});
    om["BT2"] = Json::array();
    // SYS is a fourth OM item beside the hosts, so it can be read and replaced like them.
    om["SYS"] = Json::array({cell(1, 32, 0), cell(0, 13, 1)});
    state["OM"] = om;
    return state;
}

} // namespace

SimulatedSettings *createSimulatedConnectSettings(SimulatedDevice *device)
{
    // The hub reports its processing state next to its device information.
    device->deviceInformation()["PS"] = 3;
    // The settings take the device as their QObject parent, so the device owns the returned
    // object.
    return new SimulatedSettings(device, connectSchema(), connectFactoryState());
}

} // namespace vantor::sim
