#pragma once

// The test classes of one area are linked into one executable (one link, and
// their sources compiled together); CTest runs each class on its own as
// `<executable> <test name>`, the test name being the source file's base name.
// VANTOR_TEST_MAIN and VANTOR_TEST_GUILESS_MAIN stand where QTEST_MAIN and
// QTEST_GUILESS_MAIN would, and set up the same application object.

#include <functional>
#include <map>
#include <string>

#include <QTest>

namespace vantor::test {

using TestRunner = std::function<int(int &argc, char **argv)>;

inline std::map<std::string, TestRunner> &registeredTests()
{
    static std::map<std::string, TestRunner> tests;
    return tests;
}

// "/path/tst_thing.cpp" -> "tst_thing"
inline std::string testNameOf(const char *sourcePath)
{
    std::string name(sourcePath);
    name = name.substr(name.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

struct TestRegistration {
    TestRegistration(const char *sourcePath, TestRunner runner)
    {
        registeredTests().emplace(testNameOf(sourcePath), std::move(runner));
    }
};

} // namespace vantor::test

#define VANTOR_TEST_CONCAT_(a, b) a##b
#define VANTOR_TEST_CONCAT(a, b) VANTOR_TEST_CONCAT_(a, b)

#define VANTOR_TEST_RUNNER(TestObject, ...)                                                                 \
    static const vantor::test::TestRegistration VANTOR_TEST_CONCAT(registered, TestObject)(                 \
        __FILE__, [](int &argc, char **argv) -> int {                                                       \
            QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                              \
            __VA_ARGS__                                                                                     \
            TestObject tc;                                                                                  \
            QTEST_SET_MAIN_SOURCE_PATH                                                                      \
            return QTest::qExec(&tc, argc, argv);                                                           \
        });

#define VANTOR_TEST_MAIN(TestObject) VANTOR_TEST_RUNNER(TestObject, QTEST_MAIN_SETUP())
#define VANTOR_TEST_GUILESS_MAIN(TestObject) VANTOR_TEST_RUNNER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
