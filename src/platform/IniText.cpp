#include "platform/IniText.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "platform/NativeName.h"

namespace {

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// A name with its escapes undone: "%XX" and "%UXXXX" are characters, "\" is "/".
QString UnescapedName(const QString& name) {
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == u'\\') {
            out += u'/';
            continue;
        }
        if (c == u'%') {
            const bool wide = i + 1 < name.size() && name.at(i + 1) == u'U';
            const qsizetype start = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            int value = 0;
            bool ok = start + digits <= name.size();
            for (qsizetype d = 0; ok && d < digits; ++d) {
                const int h = HexValue(name.at(start + d));
                ok = h >= 0;
                value = value * 16 + h;
            }
            if (ok) {
                out += QChar(char16_t(value));
                i = start + digits - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QByteArray EscapedName(const QString& name) {
    QByteArray out;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'/') {
            out += '\\';
        } else if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                   (u >= u'0' && u <= u'9') || u == u'_' || u == u'-' || u == u'.') {
            out += char(u);
        } else if (u <= 0xFF) {
            out += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        } else {
            out += "%U" + QByteArray::number(u, 16).rightJustified(4, '0').toUpper();
        }
    }
    return out;
}

// `item` without the blanks the file held around it: blanks written as escapes or inside quotes
// (from `kept` on, up to `keptEnd`) are the value's own and stay.
QString WithoutRawBlanks(const QString& item, qsizetype kept, qsizetype keptEnd) {
    qsizetype from = 0;
    qsizetype to = item.size();
    while (from < std::min(kept, to) && item.at(from).isSpace()) ++from;
    while (to > std::max(keptEnd, from) && item.at(to - 1).isSpace()) --to;
    return item.mid(from, to - from);
}

// The value after "=": quoted parts and escapes undone; unquoted commas part items, which are
// joined by ", ", since the store keeps each value as one text.
QString UnescapedValue(const QString& text) {
    QStringList items;
    QString item;
    // Where the item's own characters (quoted or escaped) begin and end.
    qsizetype kept = -1;
    qsizetype keptEnd = 0;
    const auto keep = [&](QChar c) {
        if (kept < 0) kept = item.size();
        item += c;
        keptEnd = item.size();
    };
    const auto endItem = [&] {
        items << WithoutRawBlanks(item, kept < 0 ? item.size() : kept, keptEnd);
        item.clear();
        kept = -1;
        keptEnd = 0;
    };
    bool quoted = false;
    bool anyComma = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"') {
            quoted = !quoted;
            if (kept < 0) kept = item.size();
            keptEnd = std::max(keptEnd, item.size());
        } else if (c == u'\\' && i + 1 < text.size()) {
            const QChar e = text.at(++i);
            switch (e.unicode()) {
                case u'n':
                    keep(u'\n');
                    break;
                case u'r':
                    keep(u'\r');
                    break;
                case u't':
                    keep(u'\t');
                    break;
                case u'0':
                    keep(QChar(u'\0'));
                    break;
                case u'x': {
                    int value = 0;
                    qsizetype d = i + 1;
                    for (; d < text.size() && d < i + 5 && HexValue(text.at(d)) >= 0; ++d) {
                        value = value * 16 + HexValue(text.at(d));
                    }
                    if (d > i + 1) {
                        keep(QChar(char16_t(value)));
                        i = d - 1;
                    } else {
                        keep(e);
                    }
                    break;
                }
                default:
                    keep(e);
                    break;
            }
        } else if (c == u',' && !quoted) {
            anyComma = true;
            endItem();
        } else if (c == u';' && !quoted) {
            break;  // a comment after the value
        } else if (quoted) {
            keep(c);
        } else {
            item += c;
        }
    }
    endItem();
    if (!anyComma) {
        QString value = items.constFirst();
        if (value == u"@Invalid()") return QString();
        if (value.startsWith(u"@@")) value.remove(0, 1);
        return value;
    }
    return items.join(u", ");
}

QByteArray EscapedValue(const QString& value) {
    QString text = value;
    if (text.startsWith(u'@')) text.prepend(u'@');
    bool quote = text != text.trimmed();
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Half a character (a file name's byte that is no UTF-8) has no UTF-8 of its own: it is
        // kept as its number.
        const bool lone =
            c.isSurrogate() &&
            !(c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) &&
            !(c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate());
        if (lone) {
            out += QStringLiteral("\\x%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            continue;
        }
        switch (c.unicode()) {
            case u'\\':
                out += u"\\\\";
                break;
            case u'"':
                out += u"\\\"";
                break;
            case u'\n':
                out += u"\\n";
                break;
            case u'\r':
                out += u"\\r";
                break;
            case u'\t':
                out += u"\\t";
                break;
            case u',':
            case u';':
            case u'=':
            case u'#':
                quote = true;
                out += c;
                break;
            default:
                if (c.unicode() < 0x20) {
                    out += QStringLiteral("\\x%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
                } else {
                    out += c;
                }
                break;
        }
    }
    if (quote) out = u'"' + out + u'"';
    return out.toUtf8();
}

// What one line of the file is, as the reader takes it.
struct Line {
    enum Kind { Other, Header, Key };
    Kind kind = Other;
    QString name;  // the section's or the key's, escapes undone
    QString value;
};

Line ScanLine(const QByteArray& raw) {
    // A byte that is no UTF-8 is kept as itself (a folder's name in the system's bytes), never
    // turned into U+FFFD.
    const QString line = NameFromNative(raw).trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) return {};
    if (line.startsWith(u'[')) {
        const qsizetype end = line.indexOf(u']');
        if (end < 0) return {};
        return {Line::Header, UnescapedName(line.mid(1, end - 1).trimmed()), QString()};
    }
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0) return {};
    return {Line::Key, UnescapedName(line.left(equals).trimmed()),
            UnescapedValue(line.mid(equals + 1).trimmed())};
}

// The file's lines, without the end that follows its last line break.
QList<QByteArray> LinesOf(const QByteArray& text, bool* endsWithBreak) {
    QList<QByteArray> lines = text.split('\n');
    *endsWithBreak = !lines.isEmpty() && lines.constLast().isEmpty();
    if (*endsWithBreak) lines.removeLast();
    return lines;
}

}  // namespace

IniText::Sections IniText::Parse(const QByteArray& text) {
    Sections sections;
    QHash<QString, qsizetype> sectionAt;
    QList<QHash<QString, qsizetype>> keyAt;
    qsizetype current = -1;
    const auto sectionNamed = [&](const QString& name) {
        const auto found = sectionAt.constFind(name);
        if (found != sectionAt.cend()) return *found;
        sectionAt.insert(name, sections.size());
        sections.append({name, {}});
        keyAt.append(QHash<QString, qsizetype>());
        return sections.size() - 1;
    };
    bool endsWithBreak = false;
    for (const QByteArray& raw : LinesOf(text, &endsWithBreak)) {
        Line line = ScanLine(raw);
        if (line.kind == Line::Header) {
            current = sectionNamed(line.name);
            continue;
        }
        if (line.kind != Line::Key) continue;
        // Keys before any section belong to the section without a name.
        if (current < 0) current = sectionNamed(QString());
        Values& values = sections[current].second;
        const auto found = keyAt[current].constFind(line.name);
        if (found != keyAt[current].cend()) {
            values[*found].second = std::move(line.value);
        } else {
            keyAt[current].insert(line.name, values.size());
            values.append({std::move(line.name), std::move(line.value)});
        }
    }
    return sections;
}

QByteArray IniText::Write(const Sections& sections, const QByteArray& before) {
    bool endsWithBreak = false;
    const QList<QByteArray> lines = LinesOf(before, &endsWithBreak);
    // What `before` holds: each line read and the section it lies in (by number, the section
    // without a name first), each section's keys with the value and the last line that gave it
    // (the one the reader keeps), and the last header or key of each section.
    struct Held {
        QString value;
        qsizetype line = -1;
    };
    struct HeldSection {
        QHash<QString, Held> keys;
        qsizetype lastLine = -1;
        const QHash<QString, QString>* wanted = nullptr;
        QList<QByteArray> added;
    };
    QHash<QString, qsizetype> sectionAt{{QString(), 0}};
    QList<HeldSection> held(1);
    QList<Line> scanned;
    QList<qsizetype> sectionOf;
    scanned.reserve(lines.size());
    sectionOf.reserve(lines.size());
    qsizetype current = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Line line = ScanLine(lines.at(i));
        if (line.kind == Line::Header) {
            const auto found = sectionAt.constFind(line.name);
            if (found != sectionAt.cend()) {
                current = *found;
            } else {
                current = held.size();
                sectionAt.insert(line.name, current);
                held.append(HeldSection());
            }
            held[current].lastLine = i;
        } else if (line.kind == Line::Key) {
            held[current].keys.insert(line.name, Held{line.value, i});
            held[current].lastLine = i;
        }
        sectionOf.append(current);
        scanned.append(std::move(line));
    }

    const auto keyLine = [](const QString& key, const QString& value) {
        return EscapedName(key) + '=' + EscapedValue(value);
    };
    // Keys new to a section the file holds go after its last line; new sections at the end, the
    // section without a name at the top (its keys come before any section).
    QList<QHash<QString, QString>> wanted;
    wanted.reserve(sections.size());  // never moved: the sections held point into it
    QList<QByteArray> top;
    QList<QByteArray> end;
    for (const auto& [name, values] : sections) {
        QHash<QString, QString>& keys = wanted.emplaceBack();
        for (const auto& [key, value] : values) keys.insert(key, value);
        const auto found = sectionAt.constFind(name);
        HeldSection* known = found != sectionAt.cend() ? &held[*found] : nullptr;
        QList<QByteArray> added;
        for (const auto& [key, value] : values) {
            if (!known || !known->keys.contains(key)) added << keyLine(key, value);
        }
        if (known) known->wanted = &keys;
        if (known && known->lastLine >= 0) {
            known->added << added;
        } else if (name.isEmpty()) {
            top << added;
        } else {
            end << '[' + EscapedName(name) + ']' << added;
        }
    }

    // What the file held and is still wanted stays byte for byte; a changed value is written
    // in place of the line the reader kept.
    QList<QByteArray> out = top;
    bool lastIsNew = !top.isEmpty();
    const auto put = [&](const QByteArray& text, bool isNew) {
        out << text;
        lastIsNew = isNew;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = scanned.at(i);
        const HeldSection& section = held.at(sectionOf.at(i));
        if (line.kind == Line::Key) {
            const auto value = section.wanted ? section.wanted->constFind(line.name)
                                              : QHash<QString, QString>::const_iterator();
            if (section.wanted && value != section.wanted->cend()) {
                const Held& was = *section.keys.constFind(line.name);
                if (*value == was.value) {
                    put(lines.at(i), false);
                } else if (was.line == i) {
                    put(keyLine(line.name, *value), true);
                }
            }
        } else if (section.wanted || sectionOf.at(i) == 0) {
            // Lines of a section no longer wanted go with it; those before any section stay.
            put(lines.at(i), false);
        }
        if (section.lastLine == i) {
            for (const QByteArray& text : section.added) put(text, true);
        }
    }
    for (const QByteArray& text : end) put(text, true);
    QByteArray text = out.join('\n');
    // The file keeps its last line break, or its lack of one after a line it held.
    if (!out.isEmpty() && (endsWithBreak || lastIsNew)) text += '\n';
    return text;
}
