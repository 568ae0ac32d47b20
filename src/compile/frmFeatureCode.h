#pragma once

#include "compile/CCustomerWindow.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Enter Feature Codes": a code and its netlists are put together in the upper frame and added
// to "List of Feature Codes" as code,name1,name2...; FeatureCodes is rewritten from that list
// whenever the window unloads.
class frmFeatureCode final : public CCustomerWindow {
    Q_OBJECT
public:
    explicit frmFeatureCode(QWidget* owner = nullptr);

protected:
    void Load() override;
    void Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnAddNetlist_Click();
    void btnAddFeatureCode_Click();
    void btnRemoveFeatureCode_Click();
    bool CodeExists(const QString& code) const;

    QLineEdit* txtFeatureCode_;
    QComboBox* cbNetlists_;
    QPushButton* btnAddNetlist_;
    QListWidget* lstOverlays_;
    QPushButton* btnAddFeatureCode_;
    QListWidget* lstFeatureCodes_;
    QPushButton* btnRemoveFeatureCode_;
    QPushButton* btnExit_;
};
