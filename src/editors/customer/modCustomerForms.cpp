/*
 * Gathers the names the customer windows offer and routes application-level calls to those
 * windows. NetlistComboNames feeds both FillNetlistCombo overloads, which the windows use when
 * loading. Closing and storing pass straight to CCustomerWindow's static methods.
 * ShowCustomerDataWindow picks the window from the kind of data found missing.
 */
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
#include "model/modNetlists.h"
#include "model/modValidation.h"

QStringList NetlistComboNames(const Document& document) {
    QStringList names;
    std::shared_ptr<CNetList> manual;
    for (const std::shared_ptr<CNetList>& netlist : document.Netlists()) {
        // Null entries in the collection are skipped.
        if (!netlist) continue;
        if (netlist->NetlistName().toUpper() == kManualNetlistName) {
            // Only the first manual netlist counts; any later one adds no names.
            if (!manual) manual = netlist;
            continue;
        }
        names << netlist->NetlistName();
    }
    if (manual && manual->CodeTable) {
        // The code table keeps the rows of one block together: one name per run.
        const RecordArray& rows = manual->CodeTable->gridarray;
        QString previous;
        // Rows are counted from 1, and `previous` starts empty. Rows A,A,B,A give A,B,A: a block
        // that appears again later is offered again.
        for (int r = 1; r <= rows.RowCount(); ++r) {
            const QString name = NullToString(rows.At(r, 0));
            if (name != previous) names << name;
            previous = name;
        }
    }
    return names;
}

void FillNetlistCombo(const Document& document, QComboBox& list) {
    list.addItems(NetlistComboNames(document));
    // An empty combo is left at index -1.
    list.setCurrentIndex(list.count() > 0 ? 0 : -1);
}

void FillNetlistCombo(const Document& document, QListWidget& list) {
    list.addItems(NetlistComboNames(document));
    if (list.count() > 0) list.setCurrentRow(0);
}

void CloseCustomerWindows() { CCustomerWindow::CloseAll(); }

bool StoreCustomerWindows() { return CCustomerWindow::StoreAll(); }

void ShowCustomerDataWindow(Document& document, MissingCustomerData missing) {
    switch (missing) {
        case MissingCustomerData::None:
            break;
        case MissingCustomerData::NetlistInfo:
            CCustomerWindow::ShowModeless<frmNetlistInfo>(document);
            break;
        case MissingCustomerData::AssemblyOrder:
            CCustomerWindow::ShowModeless<frmOrderNetlists>(document);
            break;
        case MissingCustomerData::FeatureCodes:
            CCustomerWindow::ShowModeless<frmFeatureCode>(document);
            break;
    }
}
