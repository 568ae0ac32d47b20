/*
 * Keeps the document's named parameters in one collection keyed by lower-cased name, and reads and
 * writes their values. Every lookup goes through Find, which records a hit as the current
 * parameter; Val, SetVal and Save then act on current_, so the lookup must run first within the
 * same call. A miss with halt set leaves a message in the refusals report and changes nothing. The
 * constructor fills the list from a fixed table of thirty entries, eight numbered title and
 * comment pairs, and Notes.
 */
#include "model/CParamList.h"

#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/modValidation.h"

namespace {

// One row of the start-up table: the name as Latin-1 text, the start value that becomes both Value
// and Default, and the CParameter data type.
struct DocumentParam {
    const char* name;
    Variant start;
    int32_t dataType;
};

// On a fresh list this order becomes m_list's insertion order, since GetParam appends each name it
// does not find.
QList<DocumentParam> DocumentParams() {
    using P = CParameter;
    QList<DocumentParam> params = {
        {"AutoStartTestPoint", Variant(QStringLiteral("0-000")), P::TextType},
        {"Group", Variant(false), P::BooleanType},
        {"CompLogMask", Variant(int16_t(0)), P::WholeType},
        {"CompWarnings", Variant(int16_t(0)), P::WholeType},
        {"CompWarningsAllowed", Variant(int16_t(1)), P::WholeType},
        {"DwellTime", Variant(0.1), P::RealType},
        {"GridLocation", Variant(int16_t(0)), P::WholeType},
        {"GridLocationAllowed", Variant(int16_t(1)), P::WholeType},
        {"LampPin", Variant(int16_t(0)), P::WholeType},
        {"LampPinAllowed", Variant(int16_t(1)), P::WholeType},
        {"ManualNet", Variant(int16_t(0)), P::WholeType},
        {"ManualNetAllowed", Variant(int16_t(1)), P::WholeType},
        {"SeqBuild", Variant(int16_t(0)), P::WholeType},
        {"SeqBuildAllowed", Variant(int16_t(1)), P::WholeType},
        {"Switches", Variant(int16_t(0)), P::WholeType},
        {"SwitchesAllowed", Variant(int16_t(1)), P::WholeType},
        {"SwitchType", Variant(int16_t(1)), P::WholeType},
        {"TestCurrent", Variant(2.0), P::RealType},
        {"TestVoltage", Variant(5.0), P::RealType},
        {"Threshold", Variant(2.0), P::RealType},
        {"UpperCase", Variant(int16_t(0)), P::WholeType},
        {"UpperCaseAllowed", Variant(int16_t(1)), P::WholeType},
        {"PartNumber", Variant(QString()), P::TextType},
        {"Revision", Variant(QString()), P::TextType},
        {"Author", Variant(QString()), P::TextType},
        {"Manager", Variant(QString()), P::TextType},
        {"Company", Variant(QString()), P::TextType},
        {"CompanyLocation", Variant(QString()), P::TextType},
        {"Customer", Variant(QString()), P::TextType},
        {"CustomerLocation", Variant(QString()), P::TextType},
    };
    return params;
}

}  // namespace

CParamList::CParamList() { LoadFilePropertyParameters(); }

Variant CParamList::Val(const QString& name) {
    // IsParam with halt reports a miss, and on a hit it sets current_, which the next line reads.
    if (!IsParam(name, true)) return Variant();
    return current_->Value;
}

bool CParamList::IsOptionRestriction(const QString& name) {
    static const QStringList restrictions = {
        QStringLiteral("UpperCaseAllowed"),    QStringLiteral("SeqBuildAllowed"),
        QStringLiteral("CompWarningsAllowed"), QStringLiteral("ManualNetAllowed"),
        QStringLiteral("LampPinAllowed"),      QStringLiteral("GridLocationAllowed"),
        QStringLiteral("SwitchesAllowed")};
    // Matched ignoring case, as the list itself matches names.
    return restrictions.contains(name, Qt::CaseInsensitive);
}

void CParamList::SetVal(const QString& name, const Variant& value) {
    if (IsParam(name, true)) current_->Value = value;
}

std::shared_ptr<CParameter> CParamList::Find(const QString& name) {
    // Keyed by the lower-cased name, so "DwellTime" and "dwelltime" find the same entry; a stored
    // null pointer counts as a miss.
    const std::shared_ptr<CParameter>* found = m_list.Item(name.toLower());
    if (!found || !*found) return nullptr;
    current_ = *found;
    return current_;
}

bool CParamList::IsParam(const QString& name, bool halt) {
    if (Find(name)) return true;
    if (halt) refusals_.Tell(QStringLiteral("Param ") + name + QStringLiteral(" Not Found"));
    return false;
}

CParameter& CParamList::GetParam(const QString& name) {
    if (Find(name)) return *current_;
    // A new parameter keeps the caller's letter case in Name but is keyed lower-case; its other
    // fields keep the class defaults.
    auto param = std::make_shared<CParameter>();
    param->Name = name;
    m_list.Add(param, name.toLower());
    current_ = param;
    return *param;
}

void CParamList::Add(std::shared_ptr<CParameter> tmpParam) {
    if (!tmpParam) return;
    const QString key = tmpParam->Name.toLower();
    // Removing first keeps one entry per lower-cased name; the replacement then goes to the end of
    // the insertion order.
    m_list.Remove(key);
    m_list.Add(std::move(tmpParam), key);
}

void CParamList::Save(const QString& name, const std::optional<Variant>& value) {
    // With no value given, the lookup still runs, so a missing name is still reported, but nothing
    // changes.
    if (IsParam(name, true) && value) current_->Value = *value;
}

void CParamList::LoadFilePropertyParameters() {
    // Going through GetParam, an existing parameter of the name is reused and overwritten rather
    // than duplicated, which is what makes this a reset as well as a setup.
    auto load = [this](const QString& name, const Variant& start, int32_t dataType) {
        CParameter& param = GetParam(name);
        param.PType = CParameter::Document;
        param.Value = start;
        param.Default = start;
        param.dataType = dataType;
    };
    for (const DocumentParam& p : DocumentParams()) {
        load(QString::fromLatin1(p.name), p.start, p.dataType);
    }
    // CustomTitle1, CustomComment1, then 2 and so on to 8: sixteen empty text parameters.
    for (int i = 1; i <= 8; ++i) {
        load(QStringLiteral("CustomTitle") + QString::number(i), Variant(QString()),
             CParameter::TextType);
        load(QStringLiteral("CustomComment") + QString::number(i), Variant(QString()),
             CParameter::TextType);
    }
    load(QStringLiteral("Notes"), Variant(QString()), CParameter::TextType);
}

std::optional<double> CParamList::ValNumber(const QString& name) {
    const Variant value = Val(name);
    if (value.IsNull()) return std::nullopt;  // Empty counts as 0
    // A text that does not spell a number is refused before any conversion is tried.
    if (value.IsString() && !value.IsNumeric()) return std::nullopt;
    VariantError error = VariantError::None;
    const double number = value.ToDouble(&error);
    // Any other conversion failure also gives nullopt.
    if (error != VariantError::None) return std::nullopt;
    return number;
}

bool CParamList::ValEquals(const QString& name, double number) {
    const std::optional<double> value = ValNumber(name);
    // A missing, empty or non-numeric value is never equal to anything, not even 0.
    return value && *value == number;
}

bool CParamList::ValIsTrue(const QString& name) {
    VariantError error = VariantError::None;
    const bool on = Val(name).ToBoolean(&error);
    // A conversion error reads as no, so a text that is neither a Boolean nor a number gives
    // false.
    return error == VariantError::None && on;
}
