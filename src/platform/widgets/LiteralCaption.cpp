/*
 * Builds the caption in one pass. Each "&" is doubled, a CR followed by LF is dropped, and every
 * other C0 control, DEL and each line or paragraph separator becomes one space. So "a\r\nb" shows
 * as "a b".
 */
#include "platform/widgets/LiteralCaption.h"

QString LiteralCaption(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'&') {
            shown += QStringLiteral("&&");
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            continue;  // the LF after it makes the one space
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator ||
                   c == QChar::ParagraphSeparator) {
            shown += u' ';
        } else {
            shown += c;
        }
    }
    return shown;
}
