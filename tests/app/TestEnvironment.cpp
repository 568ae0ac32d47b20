#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <cstdlib>

#include "TestEnv.h"

// The shared test main must keep every test away from the real user's files.
TEST(TestEnvironment, HomeAndSettingsArePrivate) {
    EXPECT_EQ(QDir::homePath(), TestEnv::HomeDir());
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "VORN-QEX", "VORN-QEX");
    EXPECT_TRUE(s.fileName().startsWith(TestEnv::HomeDir())) << s.fileName().toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(std::getenv("VORN_PROGRAM_DIR")), TestEnv::ProgramDir());
}

TEST(TestEnvironment, ProgramFolderIsBuilt) {
    EXPECT_TRUE(QFileInfo(QString(VORN_BIN_DIR) + "/vorn-qex").isExecutable());
    EXPECT_TRUE(QFileInfo(QString(VORN_BIN_DIR) + "/oldxlat").isExecutable());
    EXPECT_TRUE(QFileInfo(QString(VORN_BIN_DIR) + "/libWVComp.so").exists());
}

// The program folder holds only what the program ships; the test tools live apart.
TEST(TestEnvironment, TestToolsStayOutOfTheProgramFolder) {
    for (const char* tool : {"/wvcompc", "/wvbincheck"}) {
        EXPECT_TRUE(QFileInfo(QString(VORN_TOOLS_DIR) + tool).isExecutable()) << tool;
        EXPECT_FALSE(QFileInfo::exists(QString(VORN_BIN_DIR) + tool)) << tool;
    }
}
