#pragma once

#include <QStringView>

// Whether what the user typed or pasted can go into a document, whose texts are kept in the
// Windows-1252 code page: a letter outside it would come back from the file as "?".
class StorableText {
public:
    // When `text` holds such letters, shows the refusal naming them and answers true; answers
    // false without a box otherwise.
    static bool Refused(QStringView text);
    // Whether `text` is short enough for a document: one of more than 65,535 bytes in its code
    // page makes every save fail.
    static bool FitsInDocument(QStringView text);
};
