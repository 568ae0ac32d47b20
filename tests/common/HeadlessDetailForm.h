#pragma once

#include <QStringList>
#include <functional>

#include "editors/common/IDetailForm.h"

// An add-new dialog without a screen: six text boxes, a result, and an optional script that
// plays the user while the dialog is "shown".
class HeadlessDetailForm : public IDetailForm {
public:
    HeadlessDetailForm();

    QStringList Texts;  // txtData(i)
    QString ResultText = QStringLiteral("CANCEL");
    // Runs inside ShowModal; a test fills the boxes and sets ResultText here.
    std::function<void(HeadlessDetailForm&)> OnShow;
    int ShowCount = 0;
    bool Loaded = false;
    int SelStartValue = 0;
    int SelLengthValue = 0;

    int TextBoxCount() const override { return int(Texts.size()); }
    QString Text(int index) const override;
    void SetText(int index, const QString& text) override;
    int SelStart(int) const override { return SelStartValue; }
    int SelLength(int) const override { return SelLengthValue; }
    QString Result() const override { return ResultText; }
    void ShowModal() override;
    void Unload() override { Loaded = false; }
};
