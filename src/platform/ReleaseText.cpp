/*
 * Answers the release line as one fixed string literal.
 */
#include "platform/ReleaseText.h"

QString GetReleaseText() { return QStringLiteral("Release:  1j"); }
