/*
 * Invents CPF and CNPJ numbers that pass their modulo-11 check. The free digits are drawn from a
 * Sorteio, so one seed always yields the same numbers. The check digits are appended before the
 * punctuation is added.
 */
#include "demo/demo_random.h"

namespace tcerj::demo {
namespace {

// A weighted sum of 25 leaves 3 and gives 8. A sum of 22 leaves 0 and gives 11, and any result of
// 10 or 11 becomes 0. One digit is read per weight, so `digitos` must be at least as long as
// `pesos`.
int digitoModulo11(const QString &digitos, const QList<int> &pesos) {
  int soma = 0;
  for (int i = 0; i < pesos.size(); ++i)
    soma += digitos.at(i).digitValue() * pesos.at(i);
  const int r = 11 - soma % 11;
  return r >= 10 ? 0 : r;
}

QString digitos(Sorteio &s, int quantos) {
  QString d;
  for (int i = 0; i < quantos; ++i)
    d += QChar(u'0' + s.entre(0, 9));
  return d;
}

} // namespace

QString digitosVerificadoresCpf(const QString &base) {
  const int d1 = digitoModulo11(base, {10, 9, 8, 7, 6, 5, 4, 3, 2});
  // The second check digit also weighs the first, hence the longer base and one more weight.
  const int d2 = digitoModulo11(base + QString::number(d1), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
  return QString::number(d1) + QString::number(d2);
}

QString digitosVerificadoresCnpj(const QString &base) {
  const int d1 = digitoModulo11(base, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
  const int d2 = digitoModulo11(base + QString::number(d1), {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
  return QString::number(d1) + QString::number(d2);
}

QString formataCpf(const QString &d) {
  return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
}

QString formataCnpj(const QString &d) {
  return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

QString cpfFicticio(Sorteio &s) {
  // Leading 9 keeps the invented numbers in a block of their own.
  const QString base = QStringLiteral("9") + digitos(s, 8);
  return formataCpf(base + digitosVerificadoresCpf(base));
}

QString cnpjFicticio(Sorteio &s) {
  // Seven drawn digits between the leading 9 and a fixed 0001 make the twelve-digit base.
  const QString base = QStringLiteral("9") + digitos(s, 7) + QStringLiteral("0001");
  return formataCnpj(base + digitosVerificadoresCnpj(base));
}

} // namespace tcerj::demo
