#pragma once

#include "editors/customer/CCustomerWindow.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Enter Feature Codes": a code and its netlists are put together in the upper frame and added
// to "List of Feature Codes" as code,name1,name2...; FeatureCodes follows that list as it
// changes. The code being put together is not kept.
class frmFeatureCode final : public CCustomerWindow {
    Q_OBJECT
public:
    explicit frmFeatureCode(QWidget* owner = nullptr);

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnAddNetlist_Click();
    void btnAddFeatureCode_Click();
    void btnRemoveFeatureCode_Click();
    bool CodeExists(const QString& code) const;
    // Makes FeatureCodes the list's texts, marking the document when that changes them.
    void StoreCodes();

    QLineEdit* txtFeatureCode_;
    QComboBox* cbNetlists_;
    QPushButton* btnAddNetlist_;
    QListWidget* lstOverlays_;
    QPushButton* btnAddFeatureCode_;
    QListWidget* lstFeatureCodes_;
    QPushButton* btnRemoveFeatureCode_;
    QPushButton* btnExit_;
};
