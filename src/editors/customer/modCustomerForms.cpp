#include "editors/customer/modCustomerForms.h"

#include <QComboBox>
#include <QListWidget>

#include "editors/customer/CCustomerWindow.h"
#include "editors/customer/frmFeatureCode.h"
#include "editors/customer/frmNetlistInfo.h"
#include "editors/customer/frmOrderNetlists.h"
#include "model/CCodeTable.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/modCustomerData.h"
#include "model/modNetlists.h"
#include "model/modValidation.h"
#include "platform/Prompter.h"

QStringList NetlistComboNames() {
    QStringList names;
    std::shared_ptr<CNetList> manual;
    for (const std::shared_ptr<CNetList>& netlist : State().Netlists()) {
        if (!netlist) continue;
        if (netlist->NetlistName().toUpper() == kManualNetlistName) {
            if (!manual) manual = netlist;
            continue;
        }
        names << netlist->NetlistName();
    }
    if (manual && manual->CodeTable) {
        // The code table keeps the rows of one block together: one name per run.
        const RecordArray& rows = manual->CodeTable->gridarray;
        QString previous;
        for (int r = 1; r <= rows.RowCount(); ++r) {
            const QString name = NullToString(rows.At(r, 0));
            if (name != previous) names << name;
            previous = name;
        }
    }
    return names;
}

void FillNetlistCombo(QComboBox& list) {
    list.addItems(NetlistComboNames());
    list.setCurrentIndex(list.count() > 0 ? 0 : -1);
}

void FillNetlistCombo(QListWidget& list) {
    list.addItems(NetlistComboNames());
    if (list.count() > 0) list.setCurrentRow(0);
}

void CloseCustomerWindows() { CCustomerWindow::CloseAll(); }

bool StoreCustomerWindows() { return CCustomerWindow::StoreAll(); }

bool CheckCustomerData() {
    const auto tell = [](const QString& text) {
        MsgBox(text, MsgButtons::OKOnly, MsgIcon::Exclamation);
    };
    switch (GetCustomerDataStatus()) {
        case 0:
            return true;
        case 1:
            tell(QStringLiteral("The netlist information is not complete."));
            tell(QStringLiteral("All Morvinel data not present"));
            CCustomerWindow::ShowModeless<frmNetlistInfo>();
            break;
        case 2:
            tell(QStringLiteral("The order of assembly is not complete."));
            CCustomerWindow::ShowModeless<frmOrderNetlists>();
            break;
        case 5:
            tell(QStringLiteral("Feature Code data not present"));
            CCustomerWindow::ShowModeless<frmFeatureCode>();
            break;
        default:  // two or three lists miss something
            tell(QStringLiteral("All Morvinel data not present"));
            CCustomerWindow::ShowModeless<frmNetlistInfo>();
            break;
    }
    return false;
}
