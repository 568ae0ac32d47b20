#pragma once

#include "editors/customer/CCustomerWindow.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Enter Feature Codes": a code and its netlists are put together in the upper frame and added
// to "List of Feature Codes" as code,name1,name2...; FeatureCodes follows that list as it
// changes. A code typed and not added yet is added when the window closes, and before the
// document is saved or asked about.
class frmFeatureCode final : public CCustomerWindow {
    Q_OBJECT
public:
    explicit frmFeatureCode(Document& document, QWidget* owner = nullptr);

protected:
    void Load() override;
    bool StoreShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnAddNetlist_Click();
    void btnAddFeatureCode_Click();
    void btnRemoveFeatureCode_Click();
    bool CodeExists(const QString& code) const;
    // Adds the typed code with the netlists listed for it; false (nothing added, a box says
    // why) when it cannot be stored or is in the list already.
    bool AddTypedCode();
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
