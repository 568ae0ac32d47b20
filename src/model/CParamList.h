#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "model/CParameter.h"
#include "platform/Collection.h"
#include "platform/MessageReport.h"

// The document's 47 parameters. Names are matched without regard to case. The folders and the
// serial line are the session's (UserFolders, CommSettings).
class CParamList {
public:
    // Makes the document parameters (LoadFilePropertyParameters).
    CParamList();

    // Keyed by the name in lower case, in insertion order.
    Collection<std::shared_ptr<CParameter>> m_list;

    // The parameter's Value; Empty, with "Param <name> Not Found" told into Refusals(), when
    // there is none.
    Variant Val(const QString& name);
    // Sets the parameter's Value as handed over (no conversion); nothing (and the message, as
    // Val) when there is none.
    void SetVal(const QString& name, const Variant& value);
    // Looks the name up; found: it becomes the current parameter. Not found with halt: the
    // message "Param <name> Not Found" told into Refusals().
    bool IsParam(const QString& name, bool halt);
    // The messages of the lookups that halted on a name the list lacks, in order, for the
    // caller to show (MessageReport::Show empties it). The program asks only for names the list
    // holds; a name it lacks is a fault of the caller's.
    MessageReport& Refusals() { return refusals_; }
    // Whether the document parameter restricts one of the File Settings options (the seven
    // "...Allowed" ones): only privilege mode changes those.
    static bool IsOptionRestriction(const QString& name);
    // The parameter last found by IsParam or made by GetParam (nullptr before the first).
    CParameter* CurrentParam() const { return current_.get(); }
    // The parameter of that name, made (PType 0) when there is none; it becomes current.
    CParameter& GetParam(const QString& name);
    // Adds the parameter under its name; an existing entry of that name goes first.
    void Add(std::shared_ptr<CParameter> tmpParam);
    // Sets the Value when the parameter exists and a value is given. Writes nothing.
    void Save(const QString& name, const std::optional<Variant>& value = std::nullopt);

    // Makes or resets every document parameter to its start value.
    void LoadFilePropertyParameters();

    // --- reading a value the way every comparison of the program does ---
    // The value as a number: numbers as they are, Booleans -1/0, a text that spells a number
    // read as that number; nullopt for anything else (and, after the message, for a name the
    // list lacks).
    std::optional<double> ValNumber(const QString& name);
    // ValNumber(name) == number.
    bool ValEquals(const QString& name, double number);
    // The value as a yes/no, as the document's Boolean parameters are read: the texts True and
    // False in any case, a number (nonzero is yes); no for anything else.
    bool ValIsTrue(const QString& name);

private:
    // The parameter of that name (any letter case), made the current one; nullptr (current
    // unchanged) when there is none.
    std::shared_ptr<CParameter> Find(const QString& name);

    std::shared_ptr<CParameter> current_;
    MessageReport refusals_;
};
