#pragma once

#include <QString>

class CTable;
class Document;

// What an add-new dialog shown for a name did: its row was added, or nothing was.
enum class DetailResult { Added, Cancelled };

// The add-new dialog of the connector and wire tables (their DetailForm). The registry of
// table windows makes it on first use through the registered factory, owns it, and lets it go
// with its table.
class IDetailForm {
public:
    virtual ~IDetailForm() = default;

    CTable* ParentTable() const { return parentTable_; }
    virtual void SetParentTable(CTable* table) { parentTable_ = table; }

    // The text boxes txtData(0..TextBoxCount()-1).
    virtual int TextBoxCount() const = 0;
    virtual QString Text(int index) const = 0;
    virtual void SetText(int index, const QString& text) = 0;
    virtual int SelStart(int index) const = 0;
    virtual int SelLength(int index) const = 0;
    // txtResult: "CANCEL" after loading, "OK" after the OK button.
    virtual QString Result() const = 0;

    // Shows the dialog modally (loading it first); returns when it hides itself.
    virtual void ShowModal() = 0;
    virtual void Unload() = 0;

protected:
    // The document of the table it adds to (bound when the registry made it).
    Document& Doc() const;

private:
    CTable* parentTable_ = nullptr;
};
