/*
 * Collects the trimmed, non-empty command-line arguments as document names, dropping the first
 * "--" wherever it stands, and words the notice about the names after the first.
 */
#include "shell/CommandLineDocuments.h"

namespace {

// The names a box lists before it only counts the rest.
constexpr qsizetype kNamesListed = 10;

}  // namespace

CommandLineDocuments::CommandLineDocuments(const QStringList& arguments) {
    bool marked = false;
    for (const QString& argument : arguments) {
        // Only the first "--" is skipped: {"--", "-a", "--"} gives the names "-a" and "--".
        if (argument == QLatin1String("--") && !marked) {
            marked = true;
            continue;
        }
        const QString name = argument.trimmed();
        if (!name.isEmpty()) names_ << name;
    }
}

QString CommandLineDocuments::OthersText() const {
    const QStringList others = Others();
    QString text = QStringLiteral(
                       "VORN-QEX opens one document at a time: the first named on the command "
                       "line, %1.\nNot opened:")
                       .arg(names_.first());
    for (const QString& name : others.mid(0, kNamesListed)) text += QLatin1Char('\n') + name;
    // With 13 others, ten are listed, then "and 3 more".
    if (others.size() > kNamesListed) {
        text += QStringLiteral("\nand %1 more").arg(others.size() - kNamesListed);
    }
    return text;
}
