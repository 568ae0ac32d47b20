#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "document/DocumentImage.h"
#include "platform/Expected.h"

class QIODevice;

// Appends the fields of the document layout to a byte array: little-endian numbers, texts in
// Windows-1252 behind a 16-bit length. The array grows in large steps and is cut to what was
// written when the writer goes. Given a device, the writer streams instead: the array is
// a window that FlushIfFull passes on to the device whenever it holds a chunk, so a whole
// file never sits in memory.
class DocumentByteWriter {
public:
    // Appends after what `out` already holds.
    explicit DocumentByteWriter(QByteArray* out);
    // Streams to `device` through `buffer`.
    DocumentByteWriter(QByteArray* buffer, QIODevice* device);
    ~DocumentByteWriter();
    DocumentByteWriter(const DocumentByteWriter&) = delete;
    DocumentByteWriter& operator=(const DocumentByteWriter&) = delete;

    void Int16(qint16 value);
    void Int32(qint32 value);
    void Double(double value);
    // A write failure (nothing written) for a text of more than 65535 bytes: its detail says
    // why, the caller adds the step. Inline, as Field, so that a success costs its caller no
    // result to make and look at: a document holds millions of fields.
    Expected<void> Text(QStringView text) {
        const qsizetype n = PutText(text);
        if (n > kMaxText) return TextTooLong(n);
        return Success();
    }
    // A field of kind 'h', 'i', 'd' or 't' (as in DocumentRecordLayout); a write failure when
    // the value holds another kind or is a text too long.
    Expected<void> Field(char kind, const DocValue& value) {
        switch (kind) {
            case 'h':
                if (const qint16* v = std::get_if<qint16>(&value)) {
                    Int16(*v);
                    return Success();
                }
                break;
            case 'i':
                if (const qint32* v = std::get_if<qint32>(&value)) {
                    Int32(*v);
                    return Success();
                }
                break;
            case 'd':
                if (const double* v = std::get_if<double>(&value)) {
                    Double(*v);
                    return Success();
                }
                break;
            default:
                if (const QString* v = std::get_if<QString>(&value)) return Text(*v);
                break;
        }
        return WrongKind(kind);
    }
    void Bytes(QByteArrayView bytes);

    // The file header; a record header (Type, Version, reserved, Count, NetlistIndex, reserved
    // text); the end record's header. On a failure nothing of the header stays written.
    Expected<void> FileHeader(const DocFileHeader& header);
    Expected<void> BlockHeader(qint16 type, qint16 version, qint16 reserved, qint16 count,
                               qint16 netlistIndex, QStringView reservedText);
    Expected<void> EndHeader(const DocEndRecord& end);

    // Streaming: passes what the array holds on to the device once it holds a chunk or more.
    // Call between records only: what was passed on cannot be truncated.
    void FlushIfFull() {
        if (device_ && size_ >= kChunk) Flush();
    }
    // Streaming: passes everything written on to the device. False when any write to the device
    // failed (later writes are then dropped).
    bool Flush();
    // After a failed write to the device: the system's error number (ENOSPC...), 0 when it gave
    // none.
    int DeviceError() const { return deviceError_; }

    // What a streaming writer gathers before it writes to the device.
    static constexpr qsizetype kChunk = qsizetype(256) * 1024;

private:
    static constexpr qsizetype kMaxText = 0xFFFF;
    // Writes the text behind its length and answers its encoded size; writes nothing when that
    // is over kMaxText.
    qsizetype PutText(QStringView text);
    static Failure TextTooLong(qsizetype bytes);
    static Failure WrongKind(char kind);

    // Drops what was written after `size` (a header that failed midway).
    void Truncate(qsizetype size);
    // Room for `more` bytes beyond what is written, made now rather than step by step.
    void Reserve(qsizetype more);
    char* Room(qsizetype n);
    // Cuts the array to what was written.
    void Finish();

    QByteArray* out_;
    QIODevice* device_ = nullptr;
    bool deviceFailed_ = false;
    int deviceError_ = 0;
    char* base_;  // out_->data(), kept across appends
    // Bytes in the array, what it held before included (streaming: since the last flush).
    qsizetype size_;
};
