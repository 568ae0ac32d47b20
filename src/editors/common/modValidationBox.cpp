/*
 * Builds the refusal into a MessageReport through TellValidationError and shows that box at once.
 */
#include "editors/common/modValidationBox.h"

#include "model/modValidation.h"
#include "platform/MessageReport.h"

void ShowValidationError(int32_t code, const CFieldDef* fieldDef, const QString& cause) {
    MessageReport box;
    TellValidationError(box, code, fieldDef, cause);
    box.Show();
}
