/*
 * Decides from the document's options whether a column is hidden now.
 */
#include "model/TableColumn.h"

#include "model/CParamList.h"

bool TableColumn::HiddenBy(CParamList& params) const {
    if (!option) return false;
    const bool at = params.ValEquals(QString::fromLatin1(option), optionValue);
    return shownOnlyAt ? !at : at;
}
