#pragma once
#include <QString>
#include <optional>

#include "formatting/decimal_value.h"

namespace tcerj {

// An amount of money written out in Brazilian Portuguese, in lower case, as a
// cheque or a declaration carries it: "um real", "cento e um reais",
// "mil e quinhentos reais", "um milhão de reais", "dois reais e cinco
// centavos", "um centavo". The amount is first rounded to cents (half away
// from zero); a negative one begins with "menos". nullopt from a trillion on,
// which no statement of this system reaches.
//
// The last class takes " e " when it is below one hundred or a round hundred
// ("mil e cem", "um milhão, mil e um"); otherwise the hundreds follow the
// thousands without a comma ("mil cento e vinte") and the higher classes are
// set apart by commas ("um milhão, duzentos mil"). A whole number of millions
// or billions takes "de reais".
std::optional<QString> valorPorExtenso(const Decimal &valor);

} // namespace tcerj
