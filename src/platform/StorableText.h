#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Whether what the user typed or pasted can go into a document, whose texts are kept in the
// Windows-1252 code page: a letter outside it would come back from the file as "?".
class StorableText {
public:
    // The letters of `text` a document cannot store, each once in the order met, separated by
    // blanks; empty when every letter can be stored.
    static QString Unstorable(QStringView text);
    // When `text` (or any of `texts`) holds such letters, shows the refusal naming them and
    // answers true; answers false without a box otherwise.
    static bool Refused(QStringView text);
    static bool Refused(const QStringList& texts);
};
