#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// The program folder's support files that were missing or unreadable when last needed (file
// name -> what is wrong and where, in the user's words), and those the user has been told about
// this session, and the libraries they have been told hold more entries than the program uses.
// Kept for the session (SupportFiles): the files are the program's, not the document's.
struct SupportFileProblems {
    QHash<QString, QString> byName;
    QSet<QString> told;
    QSet<QString> toldLeftOut;
};
