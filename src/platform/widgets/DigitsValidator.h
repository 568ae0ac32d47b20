#pragma once

#include <QValidator>

// Accepts only digits (no sign, blank or separator) whose value is at most `maximum`; an
// empty text is allowed. Whatever the user's locale.
class DigitsValidator final : public QValidator {
    Q_OBJECT
public:
    explicit DigitsValidator(qint64 maximum, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

private:
    qint64 maximum_;
};
