#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "formatting/decimal_value.h"

namespace tcerj {

// Display formats of the printed reports, written the way the report
// definitions name them: a number mask with up to three sections
// (positive;negative;zero), where "0" is a digit always shown, "#" a digit
// shown when needed, "," asks for thousands separators, "." places the
// decimal separator and "$" stands for the currency symbol; and a date mask of
// d/dd, m/mm/mmm/mmmm, yy/yyyy, hh, nn, ss. Output follows the Brazilian
// settings of the office: "R$ " before the amount, "." between thousands, ","
// before decimals, whatever the machine's locale.
inline const QString kFormatoMoeda = QStringLiteral("$#,0.00;-$#,0.00");
inline const QString kFormatoValor = QStringLiteral("#,0.00;(#,0.00)");
inline const QString kFormatoValorSinal = QStringLiteral("#,0.00;-#,0.00");
inline const QString kFormatoData = QStringLiteral("dd/mm/yyyy");
inline const QString kSimboloMoeda = QStringLiteral("R$");

QString formataNumero(double valor, const QString &mascara);
// An exact amount (a report's total): rounded half away from zero on its own
// decimal digits.
QString formataNumero(const Decimal &valor, const QString &mascara);
QString formataData(const QDateTime &quando, const QString &mascara = kFormatoData);
inline QString formataData(const QDate &dia, const QString &mascara = kFormatoData) {
  return dia.isValid() ? formataData(QDateTime(dia, QTime(0, 0), Qt::UTC), mascara) : QString();
}

// True when the mask is a number mask (it has a digit placeholder).
bool ehMascaraNumerica(const QString &mascara);

// A field value as a report prints it. Null values print empty. With a mask,
// numbers (or texts holding numbers) take a number mask and dates a date mask;
// without one, dates print dd/mm/yyyy and everything else as its text.
QString formataCampo(const QVariant &valor, const QString &mascara = QString());

} // namespace tcerj
