#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;

// "Delete Netlist": the user picks the netlist to delete from a choose-only list of every
// netlist but MAIN. OK gives the chosen name; Cancel or any other close gives "".
class frmDeleteNetlist final : public QDialog {
    Q_OBJECT

public:
    explicit frmDeleteNetlist(const QStringList& names, QWidget* parent = nullptr);

    // The name chosen from `names` (every netlist but MAIN, in collection order), or "".
    static QString Choose(QWidget* parent, const QStringList& names);

    QString m_text;

private:
    QLabel* Label1_ = nullptr;
    QComboBox* cmbNetlists_ = nullptr;
};
