/*
 * Gives the detail form its table's holding document.
 */
#include "editors/common/IDetailForm.h"

#include "model/CTable.h"

Document& IDetailForm::Doc() const { return *ParentTable()->HoldingDocument(); }
