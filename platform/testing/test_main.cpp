#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Tests never need a display; CTest sets this too, but running a test
    // executable by hand should behave the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
