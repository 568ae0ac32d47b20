#pragma once

#include <QString>
#include <QtGlobal>
#include <type_traits>

// A table cell (Variant, HeldTexts) and the document's text decoder keep a text by the header of
// Qt's shared block alone and find its characters from there, so that a cell keeps to 16 bytes.
// That rests on the block layout of the Qt versions below; another Qt must first pass
// tests/platform/VariantTextBlockTest.cpp, then the range may grow.
static_assert(QT_VERSION >= QT_VERSION_CHECK(6, 2, 0) && QT_VERSION < QT_VERSION_CHECK(6, 9, 0),
              "a cell keeps Qt's text blocks by their header: check this Qt's block layout");
static_assert(std::is_same_v<QString::DataPointer, QArrayDataPointer<char16_t>>,
              "a QString holds one QArrayDataPointer of UTF-16 characters");
static_assert(sizeof(QArrayData) == sizeof(int) * 2 + sizeof(qsizetype),
              "a text block's header is its count, its options and its room");
static_assert(sizeof(QString::DataPointer) == 3 * sizeof(void*),
              "a QString is its block, its characters and its size");
