/*
 * Spells an amount of reais and centavos in Portuguese words. valorPorExtenso takes the amount as
 * text rounded to two decimals and splits it into reais and centavos. The reais are spelled by
 * inteiro, which cuts the number into three-digit classes (billions, millions, thousands, units).
 * Each class is spelled through ate999, and the classes are joined with " e ", ", " or a space.
 */
#include "formatting/amount_in_words.h"

#include <QStringList>

namespace tcerj {

namespace {

// Indexed by value from 0 to 19. Index 0 is never reached, because callers only look up a nonzero
// remainder.
const char *const kUnidades[] = {"",         "um",       "dois",    "três",     "quatro",
                                 "cinco",    "seis",     "sete",    "oito",     "nove",
                                 "dez",      "onze",     "doze",    "treze",    "catorze",
                                 "quinze",   "dezesseis", "dezessete", "dezoito", "dezenove"};
const char *const kDezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                                "oitenta", "noventa"};
const char *const kCentenas[] = {"",           "cento",      "duzentos",  "trezentos",  "quatrocentos",
                                 "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
QString ate999(int n) {
  // Only exactly 100 is "cem". From 101 to 199 the word is "cento", so 101 gives "cento e um".
  if (n == 100)
    return QStringLiteral("cem");
  QStringList partes;
  if (n >= 100)
    partes << QString::fromUtf8(kCentenas[n / 100]);
  const int resto = n % 100;
  if (resto >= 20) {
    partes << QString::fromUtf8(kDezenas[resto / 10]);
    if (resto % 10)
      partes << QString::fromUtf8(kUnidades[resto % 10]);
  } else if (resto > 0) {
    partes << QString::fromUtf8(kUnidades[resto]);
  }
  // 245 gives "duzentos e quarenta e cinco".
  return partes.join(QStringLiteral(" e "));
}

// A whole number from 1 to 999.999.999.999, without the currency.
QString inteiro(qint64 n) {
  struct Classe { qint64 valor; const char *singular, *plural; };
  const Classe classes[] = {{1000000000, "bilhão", "bilhões"},
                            {1000000, "milhão", "milhões"},
                            {1000, "mil", "mil"},
                            {1, "", ""}};
  QStringList textos;
  QList<int> valores;
  QList<qint64> escalas;
  for (const Classe &c : classes) {
    // For 1234567 the million class gives 1, the thousand class 234 and the unit class 567.
    // Classes equal to 0 are skipped entirely.
    const int v = int(n / c.valor % 1000);
    if (v == 0)
      continue;
    QString t;
    if (c.valor == 1000 && v == 1)
      t = QStringLiteral("mil"); // "mil", never "um mil"
    else if (c.valor == 1)
      t = ate999(v);
    else
      t = ate999(v) + QLatin1Char(' ') + QString::fromUtf8(v == 1 ? c.singular : c.plural);
    textos << t;
    valores << v;
    escalas << c.valor;
  }
  QString r;
  for (int i = 0; i < textos.size(); ++i) {
    if (i > 0) {
      const bool ultimo = i == textos.size() - 1;
      const int v = valores[i];
      // For 1100 the classes are "mil" and 100, a round hundred, so the result is "mil e cem". For
      // 1120 the last class is 120 and follows the thousands, so a space gives "mil cento e
      // vinte".
      if (ultimo && (v < 100 || v % 100 == 0))
        r += QStringLiteral(" e ");
      else if (escalas[i - 1] == 1000)
        r += QLatin1Char(' '); // "mil cento e vinte": no comma after the thousands
      else
        r += QStringLiteral(", ");
    }
    r += textos[i];
  }
  return r;
}

} // namespace

std::optional<QString> valorPorExtenso(const Decimal &valor) {
  // Rounding to cents happens in Decimal::text. For 1234.5 the text is "1234.50": 1234 reais and
  // 50 centavos.
  QString texto = valor.text(2, QLatin1Char('.'));
  const bool negativo = texto.startsWith(QLatin1Char('-'));
  if (negativo)
    texto.remove(0, 1);
  const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
  const QString parteInteira = texto.left(ponto);
  // Twelve integer digits reach 999999999999, the largest number inteiro can spell.
  if (parteInteira.size() > 12)
    return std::nullopt;
  const qint64 reais = parteInteira.toLongLong();
  const int centavos = texto.mid(ponto + 1).toInt();

  QString r;
  if (reais > 0) {
    r = inteiro(reais);
    // Whole millions or billions take "de": 2000000 gives "dois milhões de reais".
    if (reais % 1000000 == 0)
      r += QStringLiteral(" de reais"); // "um milhão de reais"
    else
      r += reais == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
  }
  if (centavos > 0) {
    if (!r.isEmpty())
      r += QStringLiteral(" e ");
    r += ate999(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
  }
  // An amount that is zero after rounding gives "zero reais", never with "menos".
  if (r.isEmpty())
    return QStringLiteral("zero reais");
  return negativo ? QStringLiteral("menos ") + r : r;
}

} // namespace tcerj
