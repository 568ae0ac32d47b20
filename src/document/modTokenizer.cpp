#include "document/modTokenizer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <utility>

#include "model/modGlobals.h"
#include "platform/Clock.h"
#include "platform/DoEvents.h"
#include "platform/Variant.h"

namespace {

QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ') ++begin;
    while (end > begin && text[end - 1] == u' ') --end;
    return text.mid(begin, end - begin);
}

}  // namespace

QString NextToken(QString& line, bool useComma) {
    const QString s = TrimBlanks(line);
    const qsizetype pos = s.indexOf(useComma ? u',' : u' ');
    if (pos < 0) {
        line.clear();
        return s;
    }
    line = TrimBlanks(s.mid(pos + 1));
    return s.left(pos);
}

int SplitFields(QString& line, FieldArray& fields, bool useComma) {
    for (QString& field : fields) field.clear();
    int n = 0;
    for (;;) {
        QString token = NextToken(line, useComma);
        if (token.isEmpty() && line.isEmpty()) return n;
        if (n == kMaxFields) return kTooManyFields;
        fields[n++] = std::move(token);
    }
}

qint32 FieldCount(const QString& text) {
    VariantError error = VariantError::None;
    const qint32 value = Variant(text).ToLong(&error);
    if (error != VariantError::None || value <= 0) return 0;
    return value;
}

namespace {

template <class Char>
std::vector<TextSpan> LineSpans(const Char* chars, qsizetype n) {
    std::vector<TextSpan> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (chars[i] == Char('\r') || chars[i] == Char('\n')) {
            lines.push_back({start, i - start});
            if (chars[i] == Char('\r') && i + 1 < n && chars[i + 1] == Char('\n')) ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.push_back({start, n - start});
    return lines;
}

}  // namespace

QStringList SplitTextLines(const QString& text) {
    QStringList lines;
    const std::vector<TextSpan> spans = TextLineSpans(text);
    lines.reserve(qsizetype(spans.size()));
    for (const TextSpan& line : spans) lines.append(text.mid(line.start, line.length));
    return lines;
}

std::vector<TextSpan> TextLineSpans(QStringView text) {
    return LineSpans(text.utf16(), text.size());
}

std::vector<TextSpan> TextLineSpans(QByteArrayView bytes) {
    return LineSpans(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool WholeNumber(const QString& text, qint16& value) {
    VariantError error = VariantError::None;
    const double number = Variant::ParseNumber(text, &error);
    if (error != VariantError::None) return false;
    const qint16 whole = Variant::RoundToInteger(number, &error);
    if (error != VariantError::None) return false;
    value = whole;
    return true;
}

QString DashToEmpty(const QString& text) { return text.startsWith(u'-') ? QString() : text; }

void ShowRecordStatus(const QString& label, qint32 n) {
    SetStatusText(label + " record " + QString::number(n));
}

void WaitSeconds(float seconds) {
    const QDateTime start = Clock::Now();
    DoEvents();
    if (!(seconds > 0)) return;  // also NaN
    const qint64 wanted = static_cast<qint64>(std::ceil(static_cast<double>(seconds) * 1000.0));
    // Let events run in short rounds instead of spinning, and look at the clock after each.
    constexpr int kRoundMs = 10;
    while (start.msecsTo(Clock::Now()) < wanted) {
        if (!QCoreApplication::instance()) {
            QThread::msleep(kRoundMs);
            continue;
        }
        QEventLoop loop;
        QTimer::singleShot(kRoundMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
}
