#pragma once
#include <QString>
#include <QVariant>
#include <compare>
#include <optional>
#include <string>

namespace tcerj {

// An exact decimal number: the amounts of reports are summed and subtracted
// with it, so that 0,1 + 0,2 is 0,3 and a column's total equals what an
// accountant adds up by hand. Any number of digits; no binary fractions.
class Decimal {
public:
  Decimal() = default; // zero
  Decimal(int valor) : Decimal(static_cast<long long>(valor)) {}
  Decimal(long long valor);

  // "1234.50", "-0,1", "+7", "1e3": a sign, digits with "." or "," before the
  // decimals, an optional exponent; blanks around it are ignored.
  static std::optional<Decimal> fromText(const QString &texto);
  // The shortest decimal text that reads back as the same double: an amount
  // that came as 0.1 is 0.1, not 0.1000000000000000055...
  static std::optional<Decimal> fromDouble(double valor);
  // Text and integers exactly, double and float through fromDouble; null,
  // empty or anything else is not a number.
  static std::optional<Decimal> fromVariant(const QVariant &valor);

  bool isZero() const { return digitos_.empty(); }
  bool isNegative() const { return negativo_; }
  Decimal abs() const;

  Decimal operator-() const;
  Decimal operator+(const Decimal &o) const;
  Decimal operator-(const Decimal &o) const { return *this + (-o); }
  Decimal operator*(const Decimal &o) const;
  Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
  Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
  bool operator==(const Decimal &o) const = default;
  std::strong_ordering operator<=>(const Decimal &o) const;

  // Rounded half away from zero to `decimais` places (below 0 counts as 0),
  // with `separador` before the decimals and "-" in front of a negative value
  // that does not round to zero: -0.005 gives "-0,01", -0.004 gives "0,00".
  QString text(int decimais, QChar separador = QLatin1Char(',')) const;
  // Every digit it holds, "." before the decimals: "-1234.5".
  QString exactText() const;
  double toDouble() const;

private:
  bool negativo_ = false;
  std::string digitos_; // no leading zeros; empty for zero
  long escala_ = 0;     // value = digitos * 10^-escala, no trailing zero after the point
  void normaliza();
};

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
