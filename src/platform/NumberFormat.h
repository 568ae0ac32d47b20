#pragma once

#include <QString>

// Display formats of the form "##0.00", "#0.0", "##0", "0.00": at least one digit before the
// point, exactly as many after it as the format has, no grouping, C locale. A value exactly
// half-way is rounded away from zero, on its shortest decimal text (2.675 gives 2.68).
QString FormatNumber(double value, const QString& format);

// The same for a cell or box text: a text that does not read as a number comes back unchanged.
QString FormatNumberText(const QString& text, const QString& format);
