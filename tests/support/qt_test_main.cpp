// Entry of the widget tests: an offscreen QApplication and a throw-away profile, always.
#include <gtest/gtest.h>
#include <QApplication>

#include "support/test_profile.h"

#if defined(__SANITIZE_ADDRESS__)
// Qt keeps worker threads alive until exit, where the leak checker's stop-the-world tracer now and
// then crashes on them after every test has passed. The widget tests check behaviour; leaks are
// checked by the core tests.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef _WIN32
    // Wine hands no QT_ variable to the program, so a run names Qt's plugin folder and the
    // headless platform in variables of its own.
    if (qEnvironmentVariableIsSet("ZEPHLIN_QT_PLUGINS"))
        QCoreApplication::addLibraryPath(qEnvironmentVariable("ZEPHLIN_QT_PLUGINS"));
    if (qEnvironmentVariableIsSet("ZEPHLIN_QT_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qgetenv("ZEPHLIN_QT_PLATFORM"));
#endif
    zephlin::test::TestProfile profile;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
