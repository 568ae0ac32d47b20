#include "platform/StorableText.h"

#include <QStringList>

#include "platform/Cp1252.h"
#include "platform/Prompter.h"

namespace {

// A pasted block may hold thousands: the box names the first few.
constexpr qsizetype kNamedLetters = 12;

// Adds the letters of `text` the code page has no byte for to `letters` (each once).
void Collect(QStringView text, QStringList& letters) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A letter beyond the basic plane is a pair of halves: named whole.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QStringView letter = text.sliced(i, length);
        i += length - 1;
        bool ok = true;
        if (length == 1) Cp1252::EncodeChar(letter[0], &ok);
        if (length == 1 && ok) continue;
        if (!letters.contains(letter)) letters << letter.toString();
    }
}

QString Named(const QStringList& letters) {
    QString named = letters.mid(0, kNamedLetters).join(QLatin1Char(' '));
    if (letters.size() > kNamedLetters) named += QStringLiteral(" ...");
    return named;
}

}  // namespace

bool StorableText::FitsInDocument(QStringView text) {
    constexpr qsizetype kMaxStoredBytes = 0xFFFF;
    return text.size() <= kMaxStoredBytes || Cp1252::Encode(text).size() <= kMaxStoredBytes;
}

bool StorableText::Refused(QStringView text) {
    if (Cp1252::CanEncode(text)) return false;
    QStringList letters;
    Collect(text, letters);
    MsgBox(QStringLiteral("The text holds letters a document cannot store: ") + Named(letters) +
               QStringLiteral("\nA document keeps Western European letters only: type the text "
                              "with other letters."),
           MsgButtons::OKOnly, MsgIcon::Exclamation);
    return true;
}
