// GoogleTest main for every test executable: one QApplication on the
// offscreen platform (unless a display is asked for), owned by main().
#include "platform/prompts.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // No test may ever block on a modal window: unless a test installs its own
    // recorder, every prompt fails the test that raised it.
    test_support::PromptRecorder failing(test_support::PromptRecorder::Unscripted::Fail);
    platform::Prompts::install(&failing);
    const int rc = RUN_ALL_TESTS();
    platform::Prompts::install(nullptr);
    return rc;
}
