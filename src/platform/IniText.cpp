#include "platform/IniText.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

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

}  // namespace

IniText::Sections IniText::Parse(const QByteArray& text) {
    Sections sections;
    QHash<QString, qsizetype> sectionAt;
    QList<QHash<QString, qsizetype>> keyAt;
    qsizetype current = -1;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            const qsizetype end = line.indexOf(u']');
            if (end < 0) continue;
            const QString name = UnescapedName(line.mid(1, end - 1).trimmed());
            const auto found = sectionAt.constFind(name);
            if (found != sectionAt.cend()) {
                current = *found;
            } else {
                current = sections.size();
                sectionAt.insert(name, current);
                sections.append({name, {}});
                keyAt.append(QHash<QString, qsizetype>());
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) continue;
        if (current < 0) {
            // Keys before any section belong to the section without a name.
            current = sectionAt.value(QString(), sections.size());
            if (current == sections.size()) {
                sectionAt.insert(QString(), current);
                sections.append({QString(), {}});
                keyAt.append(QHash<QString, qsizetype>());
            }
        }
        const QString key = UnescapedName(line.left(equals).trimmed());
        const QString value = UnescapedValue(line.mid(equals + 1).trimmed());
        Values& values = sections[current].second;
        const auto found = keyAt[current].constFind(key);
        if (found != keyAt[current].cend()) {
            values[*found].second = value;
        } else {
            keyAt[current].insert(key, values.size());
            values.append({key, value});
        }
    }
    return sections;
}

QByteArray IniText::Write(const Sections& sections) {
    QByteArray out;
    const auto writeValues = [&out](const Values& values) {
        for (const auto& [key, value] : values) {
            out += EscapedName(key) + '=' + EscapedValue(value) + '\n';
        }
    };
    // The section without a name is the keys before the first section.
    for (const auto& [name, values] : sections) {
        if (name.isEmpty()) writeValues(values);
    }
    for (const auto& [name, values] : sections) {
        if (name.isEmpty()) continue;
        out += '[' + EscapedName(name) + "]\n";
        writeValues(values);
    }
    return out;
}
