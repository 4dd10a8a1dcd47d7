/*
 * Builds the settings of a simulated One: a schema of four groups and a factory state with the
 * same groups, passed to SimulatedSettings. Unlike the Connect, its DC is a plain members group.
 * OD holds three host items plus a JCK item checked against its own member rules.
 */
#include "simulated_one_settings.h"

#include <QByteArray>

#include "simulated_settings.h"

namespace vantor::sim {

namespace {

SettingsSchema oneSchema()
{
    SettingsSchema schema;
    schema["H"] = {GroupRules::Shape::members, true, {{"SL", integerIn(0, 5)}}, {}};
    schema["C"] = {GroupRules::Shape::members, false, {}, {}};
    schema["DC"] = {GroupRules::Shape::members,
                    true,
                    {{"BP", integerIn(0, 11)},
                     {"TM", integerIn(25, 2000)},
                     {"ST", integerIn(0, 2)},
                     {"AT", numbers(2)},
                     {"GT", numbers(2)},
                     {"SG", integerIn(0, 2)}},
                    {}};
    const MemberRules output = {{"DN", anyText()},
                                {"AT", integers(3, 0, 2)},
                                {"MA", integers(3, 0, 8)},
                                {"KY", integers(3, 0, 255)},
                                {"CD", integerIn(25, 500)},
                                {"DD", integerIn(100, 1000)},
                                {"KD", integerIn(25, 500)}};
    const MemberRules jack = {{"AT", integers(3, 0, 2)}, {"JS", integerIn(25, 475)}, {"JL", integerIn(500, 5000)}};
    // JCK is checked against the jack rules instead of output, so for example a write of DN to JCK
    // is rejected, while BT0 to BT2 use output.
    schema["OD"] = {GroupRules::Shape::items, true, output, {{"JCK", jack}}};
    return schema;
}

Json oneFactoryState()
{
    Json state = Json::object();
    state["H"] = Json{{"SL", 2}};
    state["C"] = Json{{"CS", 1}};
    state["DC"] = Json{{"BP", 1}, {"TM", 250}, {"ST", 2}, {"AT", {0.15, 0.05}}, {"GT", {125.0, 25.0}}, {"SG", 1}};
    Json od = Json::object();
    // Each host item fills every member that output allows; "Office PC" plus 2 NUL bytes is 11
    // bytes, which paddedHostName encodes as 16 Base64 characters.
    od["BT0"] = Json{{"DN", paddedHostName("Office PC", 2)}, {"AT", {1, 1, 2}}, {"MA", {0, 6, 0}}, {"KY", {0, 0, 40}},
                     {"CD", 100}, {"DD", 200}, {"KD", 100}};
    od["BT1"] = Json{{"DN", paddedHostName("Tablet", 0)}, {"AT", {2, 2, 0}}, {"MA", {0, 0, 0}}, {"KY", {44, 40, 0}},
                     {"CD", 75}, {"DD", 150}, {"KD", 75}};
    od["BT2"] = Json{{"DN", ""}, {"AT", {0, 0, 0}}, {"MA", {0, 0, 0}}, {"KY", {0, 0, 0}},
                     {"CD", 100}, {"DD", 200}, {"KD", 100}};
    od["JCK"] = Json{{"AT", {1, 2, 0}}, {"JS", 100}, {"JL", 1000}};
    state["OD"] = od;
    return state;
}

} // namespace

SimulatedSettings *createSimulatedOneSettings(SimulatedDevice *device)
{
    // The device becomes the QObject parent and owner of the returned settings.
    return new SimulatedSettings(device, oneSchema(), oneFactoryState());
}

} // namespace vantor::sim
