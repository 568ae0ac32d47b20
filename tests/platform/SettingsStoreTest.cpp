#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "TestEnv.h"
#include "platform/SettingsStore.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = TestEnv::NewTempDir();
        SettingsStore::SetFolder(folder_);
    }
    void TearDown() override { SettingsStore::SetFolder(QString()); }
    QString folder_;
};

TEST_F(SettingsStoreTest, ValuesSurviveAsTextInTheIniFile) {
    const QString values[] = {"9600",
                              " spaced ",
                              "a, b",
                              "@at",
                              "1=2",
                              "semi;colon",
                              "C:\\Quarvel Data",
                              "caf\u00e9 \u20ac",
                              "",
                              "#hash",
                              "\"q\""};
    int i = 0;
    for (const QString& v : values) {
        ASSERT_TRUE(
            SettingsStore::SaveSetting("VORN-QEX", "User Settings", QString("Key%1").arg(i++), v));
    }
    // A second, independent reader of the same file sees every value unchanged.
    QSettings raw(folder_ + "/VORN-QEX.ini", QSettings::IniFormat);
    raw.beginGroup("User Settings");
    i = 0;
    for (const QString& v : values) {
        const QString key = QString("Key%1").arg(i++);
        EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "User Settings", key, "default"), v);
        EXPECT_EQ(raw.value(key).toString(), v);
    }
    EXPECT_EQ(SettingsStore::FilePath("VORN-QEX"), folder_ + "/VORN-QEX.ini");
}

TEST_F(SettingsStoreTest, DefaultsAndCaseInsensitiveNames) {
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Comm Settings", "Baud", "9600"), "9600");
    ASSERT_TRUE(SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Baud", "19200"));
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "comm settings", "BAUD"), "19200");
    // Saving under another spelling updates the same entry.
    ASSERT_TRUE(SettingsStore::SaveSetting("VORN-QEX", "COMM SETTINGS", "baud", "4800"));
    const auto all = SettingsStore::GetAllSettings("VORN-QEX", "Comm Settings");
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].first, "Baud");
    EXPECT_EQ(all[0].second, "4800");
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Comm Settings", "Parity", "NONE"), "NONE");
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Other", "Baud", "d"), "d");
    EXPECT_FALSE(SettingsStore::SaveSetting("VORN-QEX", "", "Baud", "1"));
}

TEST_F(SettingsStoreTest, ApplicationsHaveTheirOwnFiles) {
    ASSERT_TRUE(SettingsStore::SaveSetting("Wizards", "WizardTemplate", "IntroductionScreen", "0"));
    EXPECT_TRUE(QFile::exists(folder_ + "/Wizards.ini"));
    EXPECT_FALSE(QFile::exists(folder_ + "/VORN-QEX.ini"));
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "WizardTemplate", "IntroductionScreen", "x"),
              "x");
    EXPECT_EQ(SettingsStore::GetSetting("Wizards", "WizardTemplate", "IntroductionScreen"), "0");
}

TEST_F(SettingsStoreTest, DeleteKeyAndSection) {
    SettingsStore::SaveSetting("VORN-QEX", "Wires", "Form Left", "10");
    SettingsStore::SaveSetting("VORN-QEX", "Wires", "Form Top", "20");
    SettingsStore::SaveSetting("VORN-QEX", "Pins", "Form Top", "30");
    EXPECT_TRUE(SettingsStore::DeleteSetting("VORN-QEX", "wires", "form left"));
    EXPECT_FALSE(SettingsStore::DeleteSetting("VORN-QEX", "Wires", "Form Left"));
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Wires", "Form Left", "gone"), "gone");
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Wires", "Form Top"), "20");
    EXPECT_TRUE(SettingsStore::DeleteSetting("VORN-QEX", "Wires"));
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Wires", "Form Top", "gone"), "gone");
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Pins", "Form Top"), "30");
    EXPECT_FALSE(SettingsStore::DeleteSetting("Nothing", "Pins"));
}

TEST_F(SettingsStoreTest, ValuesSavedTogetherFollowTheRulesOfOneValue) {
    ASSERT_TRUE(SettingsStore::SaveSetting("VORN-QEX", "Wires", "Form Left", "10"));
    ASSERT_TRUE(SettingsStore::SaveSettings("VORN-QEX", {{"WIRES", "form left", "11"},
                                                         {"Wires", "Form Top", "20"},
                                                         {"Pins", "Form Top", "30"},
                                                         {"PINS", "Window State", "0"}}));
    // An existing entry keeps its spelling; a section new to the file takes the spelling it was
    // first given, also within the same save.
    QSettings raw(folder_ + "/VORN-QEX.ini", QSettings::IniFormat);
    EXPECT_EQ(raw.childGroups(), QStringList({"Pins", "Wires"}));
    EXPECT_EQ(raw.value("Wires/Form Left").toString(), "11");
    EXPECT_EQ(raw.value("Wires/Form Top").toString(), "20");
    EXPECT_EQ(raw.value("Pins/Form Top").toString(), "30");
    EXPECT_EQ(raw.value("Pins/Window State").toString(), "0");

    // One value without a section or key: none of them is written.
    EXPECT_FALSE(SettingsStore::SaveSettings("VORN-QEX",
                                             {{"Wires", "Form Left", "12"}, {"Wires", "", "1"}}));
    EXPECT_FALSE(SettingsStore::SaveSettings(
        "VORN-QEX", {{"Wires", "Form Left", "12"}, {"", "Form Top", "1"}}));
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Wires", "Form Left"), "11");
    EXPECT_TRUE(SettingsStore::SaveSettings("Nothing", {}));
    EXPECT_FALSE(QFile::exists(folder_ + "/Nothing.ini"));
}

TEST(SettingsStoreDefault, LivesUnderThePrivateConfigFolder) {
    SettingsStore::SetFolder(QString());
    EXPECT_EQ(SettingsStore::FilePath("VORN-QEX"),
              TestEnv::HomeDir() + "/.config/VORN-QEX/VORN-QEX.ini");
    // The same file Qt's own per-user settings for the application name would use.
    QSettings qt(QSettings::IniFormat, QSettings::UserScope, "VORN-QEX", "VORN-QEX");
    EXPECT_EQ(qt.fileName(), SettingsStore::FilePath("VORN-QEX"));
}

}  // namespace
