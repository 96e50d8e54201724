#pragma once
#include <QString>

namespace tcerj {

// Check-digit tests of the Brazilian taxpayer numbers, over the digits of the
// text (punctuation is ignored). A number of one repeated digit is not
// rejected: the accounting data has such placeholders and the court accepts them.

// The digits are 11 and their two check digits are right (modulus 11).
bool VALIDA_CPF(const QString &texto);
// The digits are 14 and their two check digits are right (modulus 11).
bool VALIDA_CNPJ(const QString &texto);
// A valid CPF (11 digits) or CNPJ (14 digits); false for any other count.
bool VALIDA_CPF_CNPJ(const QString &texto);

} // namespace tcerj
