#pragma once

#include <QString>
#include <QStringList>

#include "platform/SystemPath.h"

// The documents named on the program's command line, one argument each, trimmed; an empty one
// names nothing. The program takes no options: the first "--" only marks where the names begin,
// so a name after it may begin with "-" (or be "--" itself). One document is opened at a time:
// the first named.
class CommandLineDocuments {
public:
    explicit CommandLineDocuments(const QStringList& arguments);

    // The document to open (empty for none): the command line's text is its path.
    SystemPath First() const {
        return names_.isEmpty() ? SystemPath() : SystemPath(names_.first());
    }
    // The documents named after the first, which are not opened.
    QStringList Others() const { return names_.mid(1); }
    // What the user is told of them: that only the first is opened, and which are not.
    QString OthersText() const;

private:
    QStringList names_;
};
