/*
 * Checks CPF and CNPJ numbers by their two modulus-11 check digits: the text is reduced to its
 * digits, the digit count picks the weight tables, and each check digit is recomputed from the
 * digits before it and compared with the stored one.
 */
#include "formatting/documents.h"

#include <span>

#include "formatting/field_rules.h"

namespace tcerj {
namespace {

// r = 11 - (sum mod 11), 0 when 10 or more; weights apply to the leading digits.
int digitoVerificador(const QString &digitos, std::span<const int> pesos) {
  int soma = 0;
  for (std::size_t i = 0; i < pesos.size(); ++i)
    soma += (digitos.at(qsizetype(i)).unicode() - u'0') * pesos[i];
  // A sum of 100 gives 100 mod 11 = 1, so r = 10, which counts as 0; a sum of 99 gives r = 11,
  // also 0.
  const int r = 11 - soma % 11;
  return r >= 10 ? 0 : r;
}

// The first weight table covers every digit but the last two and the second every digit but the
// last, so the second check digit also weighs the first.
bool confere(const QString &digitos, std::span<const int> pesos1, std::span<const int> pesos2) {
  const qsizetype n = digitos.size();
  return digitoVerificador(digitos, pesos1) == digitos.at(n - 2).unicode() - u'0'
         && digitoVerificador(digitos, pesos2) == digitos.at(n - 1).unicode() - u'0';
}

} // namespace

bool VALIDA_CPF(const QString &texto) {
  static constexpr int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  const QString d = SO_NUMEROS(texto);
  return d.size() == 11 && confere(d, p1, p2);
}

bool VALIDA_CNPJ(const QString &texto) {
  static constexpr int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  const QString d = SO_NUMEROS(texto);
  return d.size() == 14 && confere(d, p1, p2);
}

bool VALIDA_CPF_CNPJ(const QString &texto) {
  const qsizetype n = SO_NUMEROS(texto).size();
  if (n == 11)
    return VALIDA_CPF(texto);
  if (n == 14)
    return VALIDA_CNPJ(texto);
  return false;
}

} // namespace tcerj
