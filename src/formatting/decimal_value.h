#pragma once
#include <QString>
#include <QVariant>
#include <optional>

namespace tcerj {

// VALOR_DECIMAL: the value as fixed-point text with exactly N decimals, a
// decimal comma, no thousands separator and "-" in front of a negative value.
// The value is first taken to 18 significant digits, then its last kept decimal
// is rounded half away from zero; both steps work on decimal digits, never on
// binary fractions. A value that rounds to zero carries no minus, so that no
// court field reads "-000...0". N below 0 counts as 0.
//
// Each overload gives nullopt when the value is not a number; that is the
// conversion error the caller reports (queries give amounts through COALESCE).

// Exact decimal text, as a NUMERIC/DECIMAL column reads ("1234.50", "-0.005"):
// optional sign, digits with "." or "," as the decimal separator, optional
// exponent; blanks around it are ignored.
std::optional<QString> VALOR_DECIMAL(int decimais, const QString &texto);
// A binary double: its 18-significant-digit decimal form is what gets rounded,
// so 2.675 (stored as 2.67499999999999982...) gives 2,67. Not finite: nullopt.
std::optional<QString> VALOR_DECIMAL(int decimais, double valor);
// A column value: text and integers take the exact path, double and float the
// binary one; null, empty or anything else is not a number.
std::optional<QString> VALOR_DECIMAL(int decimais, const QVariant &valor);

} // namespace tcerj
