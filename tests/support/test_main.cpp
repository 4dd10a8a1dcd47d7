// The entry point of an area's test executable: runs the test class named by
// the first argument with the remaining arguments (QtTest's own options), or
// the only one when the executable holds one. The application is named after
// the test, as a test executable of its own would be: settings and data
// folders stay apart when tests run side by side.
#include <cstdio>
#include <vector>

#include "test_suite.h"

int main(int argc, char *argv[])
{
    const auto &tests = vantor::test::registeredTests();
    auto test = argc > 1 ? tests.find(argv[1]) : tests.end();
    std::vector<char *> arguments(argv, argv + argc);
    if (test != tests.end()) {
        arguments.erase(arguments.begin() + 1);
    } else if (tests.size() == 1) {
        test = tests.begin();
    } else {
        std::fprintf(stderr, "usage: %s TEST [QtTest options]\ntests:\n", argv[0]);
        for (const auto &[name, runner] : tests)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    std::string name = test->first;
    arguments[0] = name.data();
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    return test->second(count, arguments.data());
}
