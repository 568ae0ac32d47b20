#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "File Properties": facts about the open document's file (read once, never changed) and the
// document's descriptive texts, written to the parameter list on OK. Esc cancels; Enter moves
// like Tab (in the notes box after starting a new line).
class frmProperties final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kCustomFields = 8;

    explicit frmProperties(QWidget* parent = nullptr);

private:
    void Form_Load();
    void cmdOK_Click();
    void tabSetup_Click(int index);

    QTabWidget* tabSetup_ = nullptr;
    QLabel* lblName_ = nullptr;
    QLabel* lblType_ = nullptr;
    QLabel* lblLocation_ = nullptr;
    QLabel* lblSize_ = nullptr;
    QLabel* lblCreated_ = nullptr;
    QLabel* lblModified_ = nullptr;
    QLabel* lblAccessed_ = nullptr;
    QCheckBox* chkReadOnly_ = nullptr;
    QCheckBox* chkArchive_ = nullptr;
    QCheckBox* chkHidden_ = nullptr;
    QCheckBox* chkSystem_ = nullptr;
    QList<QLineEdit*> summary_;  // the eight single-line Summary boxes, in writing order
    QPlainTextEdit* txtNotes_ = nullptr;
    QLineEdit* txtCustomTitle_[kCustomFields + 1] = {};
    QLineEdit* txtCustomComment_[kCustomFields + 1] = {};
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
