/*
 * Answers a column's heading from the installed captions service, or an empty string when none is
 * installed.
 */
#include "document/IColumnCaptions.h"

QString ColumnCaptionOf(CTable& table, int col) {
    IColumnCaptions* captions = IColumnCaptions::Installed();
    return captions ? captions->ColumnCaption(table, col) : QString();
}
