#pragma once

#include <QString>
#include <cstdint>

class frmMDImain;

// The File menu's document commands: New, Open, Save, Save As, Save As Template and Close,
// with the question that saves changes first. Results: 6 done, 7 not needed or No,
// 2 cancelled, 0 nothing open; UserOpen answers 7 when the chosen file could not be opened.
class MainDocumentCommands final {
public:
    explicit MainDocumentCommands(frmMDImain& main) : main_(main) {}
    MainDocumentCommands(const MainDocumentCommands&) = delete;
    MainDocumentCommands& operator=(const MainDocumentCommands&) = delete;

    int16_t UserOpen(bool openNew);
    int16_t SaveChanges(bool prompt, bool& saveAs, bool templ);
    int16_t SaveAsDialog(QString& newFileName, bool templ);
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuTemplate_Click();
    void mnuClose_Click();

    // The folder the Open and Save As dialogs start in (the last one used).
    QString RememberedFolder() const { return folder_; }
    void SetFolder(const QString& folder) { folder_ = folder; }

private:
    frmMDImain& main_;
    QString folder_;
};
