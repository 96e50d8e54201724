/*
 * Formats numbers, dates and field values as the report masks describe them. A number mask is
 * split on ';' into positive, negative and zero sections. analisa parses each section once into a
 * Secao, and mascaraLida caches the result per thread. formata picks the section and aplica writes
 * the digits with "." between thousands and "," before decimals. Doubles are first converted
 * through Decimal::fromDouble, so both overloads round alike. formataData walks a date mask run by
 * run, and formataCampo routes a QVariant to one of the two.
 */
#include "reports/report_formats.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <cmath>

namespace tcerj {

namespace {

// One parsed section. It holds the literals around the digit span, the minimum integer digits
// (each "0" before the point), the decimal range (a "0" after the point raises both limits, a "#"
// only the maximum) and whether "," asked for grouping.
struct Secao {
  QString prefixo, sufixo;
  int minInteiros = 0;
  int minDecimais = 0;
  int maxDecimais = 0;
  bool milhar = false;
};

// Each "$" becomes the symbol plus a space, and quote characters are dropped. So the literal "$"
// before "#,0.00" becomes the prefix "R$ ".
QString trocaMoeda(const QString &literal) {
  QString r;
  for (QChar c : literal) {
    if (c == QLatin1Char('$'))
      r += kSimboloMoeda + QLatin1Char(' '); // the Brazilian form: "R$ 1.234,56"
    else if (c != QLatin1Char('"') && c != QLatin1Char('\''))
      r += c;
  }
  return r;
}

// The digit span runs from the first to the last "0" or "#"; what lies outside it is prefix and
// suffix. For example, "#,##0.0#" gives minInteiros 1, minDecimais 1, maxDecimais 2 and grouping.
// A section with no placeholder is all prefix.
Secao analisa(const QString &s) {
  Secao sec;
  int primeiro = -1, ultimo = -1;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('0') || s[i] == QLatin1Char('#')) {
      if (primeiro < 0)
        primeiro = i;
      ultimo = i;
    }
  }
  if (primeiro < 0) {
    sec.prefixo = trocaMoeda(s);
    return sec;
  }
  // A separator right before the first digit belongs to the number ("$,0.00" is rare
  // but "#,##0" starts with a digit anyway).
  sec.prefixo = trocaMoeda(s.left(primeiro));
  sec.sufixo = trocaMoeda(s.mid(ultimo + 1));
  bool depoisPonto = false;
  for (int i = primeiro; i <= ultimo; ++i) {
    const QChar c = s[i];
    if (c == QLatin1Char('.')) {
      depoisPonto = true;
    } else if (c == QLatin1Char(',')) {
      if (!depoisPonto)
        sec.milhar = true;
    } else if (c == QLatin1Char('0')) {
      if (depoisPonto) {
        ++sec.maxDecimais;
        // Raising the minimum to the maximum makes any earlier "#" after the point required too:
        // "0.#0" shows two decimals.
        sec.minDecimais = sec.maxDecimais;
      } else {
        ++sec.minInteiros;
      }
    } else if (c == QLatin1Char('#')) {
      if (depoisPonto)
        ++sec.maxDecimais;
    }
  }
  return sec;
}

// An exact amount: its digits are the ones written, rounded half away from zero.
QString digitos(const Decimal &valor, int decimais) {
  // The sign is dropped because formata adds it. '.' marks the point, and aplica splits on it
  // before writing ','.
  return valor.abs().text(decimais, QLatin1Char('.'));
}

// Digits of |valor| rounded half away from zero to the given decimals. Amounts
// arrive as binary doubles, so 1.005 is really 1.00499...: they are rounded
// from the shortest decimal that reads back as the same double, which is the
// amount as it was written (what an accountant checks against), however large
// (9999999999999.99, the most a NUMERIC(15,2) column holds, keeps every digit).
QString digitos(double valor, int decimais) {
  if (const std::optional<Decimal> d = Decimal::fromDouble(valor))
    return digitos(*d, decimais);
  // Used only when fromDouble gives no value: Qt's fixed-point text of the magnitude is used
  // instead.
  return QString::number(std::fabs(valor), 'f', decimais);
}

template <typename Numero>
QString aplica(const Secao &sec, const Numero &valor) {
  // A section with no placeholder, grouping or literal prints nothing. So "#,0.00;-#,0.00;", whose
  // third section is empty, prints zeros as blank.
  if (sec.minInteiros == 0 && sec.maxDecimais == 0 && !sec.milhar && sec.prefixo.isEmpty() &&
      sec.sufixo.isEmpty())
    return QString();
  const QString num = digitos(valor, sec.maxDecimais);
  const qsizetype ponto = num.indexOf(QLatin1Char('.'));
  const QStringView todos(num);
  QStringView inteiro = ponto < 0 ? todos : todos.left(ponto);
  QStringView fracao = ponto < 0 ? QStringView() : todos.mid(ponto + 1);
  // Optional digits are trimmed: trailing zeros down to minDecimais, then leading zeros down to
  // minInteiros. With "#,##0.0#", the digits "12.50" become 12 and 5, which print as "12,5".
  while (fracao.size() > sec.minDecimais && fracao.endsWith(QLatin1Char('0')))
    fracao.chop(1);
  while (inteiro.size() > sec.minInteiros && inteiro.startsWith(QLatin1Char('0')))
    inteiro = inteiro.mid(1);
  QString r;
  r.reserve(sec.prefixo.size() + sec.minInteiros + inteiro.size() * 4 / 3 + fracao.size() + 2 +
            sec.sufixo.size());
  r += sec.prefixo;
  for (qsizetype i = inteiro.size(); i < sec.minInteiros; ++i)
    r += QLatin1Char('0');
  for (qsizetype i = 0; i < inteiro.size(); ++i) {
    // A dot goes before each digit whose remaining count is a multiple of three, so 1234567 prints
    // as 1.234.567.
    if (sec.milhar && i > 0 && (inteiro.size() - i) % 3 == 0)
      r += QLatin1Char('.');
    r += inteiro[i];
  }
  if (!fracao.isEmpty()) {
    r += QLatin1Char(',');
    r += fracao;
  }
  return r + sec.sufixo;
}

template <typename Numero>
bool arredondaAZero(const Secao &sec, const Numero &valor) {
  // Zero is judged on the rounded digits. So -0.004 under "0.00" counts as zero and prints through
  // the zero path, with no "-0,00".
  const QString d = digitos(valor, sec.maxDecimais);
  for (QChar c : d)
    if (c != QLatin1Char('0') && c != QLatin1Char('.'))
      return false;
  return true;
}

const char *const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                              "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

} // namespace

bool ehMascaraNumerica(const QString &mascara) {
  return mascara.contains(QLatin1Char('0')) || mascara.contains(QLatin1Char('#'));
}

namespace {

// A mask's sections, read once: the reports print a few masks many times.
struct Mascara {
  Secao positiva;
  std::optional<Secao> negativa, zero;
};

// A per-thread cache needs no lock. An empty second section leaves negatives to the positive one,
// while a third section is used even when empty.
const Mascara &mascaraLida(const QString &texto) {
  thread_local QHash<QString, Mascara> lidas;
  const auto it = lidas.constFind(texto);
  if (it != lidas.cend())
    return *it;
  const QStringList secoes = texto.split(QLatin1Char(';'));
  Mascara m;
  m.positiva = analisa(secoes.value(0));
  if (secoes.size() >= 2 && !secoes[1].isEmpty())
    m.negativa = analisa(secoes[1]);
  if (secoes.size() >= 3)
    m.zero = analisa(secoes[2]);
  if (lidas.size() > 256)
    lidas.clear();
  return *lidas.insert(texto, m);
}

template <typename Numero>
QString formata(const Numero &valor, bool negativo, const QString &mascara) {
  const Mascara &m = mascaraLida(mascara);
  if (arredondaAZero(m.positiva, valor))
    return aplica(m.zero ? *m.zero : m.positiva, Numero());
  // A negative without its own section gets "-" before the whole positive output, prefix included:
  // -5 under "$#,0.00" gives "-R$ 5,00".
  if (negativo) {
    if (m.negativa)
      return aplica(*m.negativa, valor);
    return QLatin1Char('-') + aplica(m.positiva, valor);
  }
  return aplica(m.positiva, valor);
}

} // namespace

QString formataNumero(double valor, const QString &mascara) {
  // NaN prints empty and never reaches the Decimal conversion.
  if (std::isnan(valor))
    return QString();
  return formata(valor, valor < 0, mascara);
}

QString formataNumero(const Decimal &valor, const QString &mascara) {
  return formata(valor, valor.isNegative(), mascara);
}

QString formataData(const QDateTime &quando, const QString &mascara) {
  if (!quando.isValid())
    return QString();
  const QDate d = quando.date();
  const QTime t = quando.time();
  // Only non-negative years of at most four digits fit the fixed ten characters. Any other year
  // takes the general walk.
  if (mascara == kFormatoData && d.year() >= 0 && d.year() <= 9999) {
    // The reports' usual mask, without walking it.
    const int dia = d.day(), mes = d.month(), ano = d.year();
    const char16_t c[10] = {char16_t(u'0' + dia / 10), char16_t(u'0' + dia % 10), u'/',
                            char16_t(u'0' + mes / 10), char16_t(u'0' + mes % 10), u'/',
                            char16_t(u'0' + ano / 1000), char16_t(u'0' + ano / 100 % 10),
                            char16_t(u'0' + ano / 10 % 10), char16_t(u'0' + ano % 10)};
    return QString(reinterpret_cast<const QChar *>(c), 10);
  }
  QString r;
  auto dois = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  // Reads runs of one letter, ignoring case, so "mmmm" is a single run of four. A run of any other
  // character is copied as it is.
  for (int i = 0; i < mascara.size();) {
    if (mascara[i] == QLatin1Char('"') || mascara[i] == QLatin1Char('\'')) {
      // Quoted text is copied as it is ("de" must not become a day).
      const int fim = mascara.indexOf(mascara[i], i + 1);
      // An unclosed quote copies the rest of the mask.
      const int ate = fim < 0 ? mascara.size() : fim;
      r += mascara.mid(i + 1, ate - i - 1);
      i = ate + 1;
      continue;
    }
    const QChar c = mascara[i].toLower();
    int n = 1;
    while (i + n < mascara.size() && mascara[i + n].toLower() == c)
      ++n;
    const char l = c.toLatin1();
    switch (l) {
    case 'd':
      r += n >= 2 ? dois(d.day()) : QString::number(d.day());
      break;
    case 'm':
      // Four or more m give the full month name, three give its first three letters, two a
      // zero-padded number and one the plain number.
      if (n >= 4)
        r += QString::fromUtf8(kMeses[d.month() - 1]);
      else if (n == 3)
        r += QString::fromUtf8(kMeses[d.month() - 1]).left(3);
      else
        r += n == 2 ? dois(d.month()) : QString::number(d.month());
      break;
    case 'y':
      // Three or more y give the year padded to four digits; fewer give its last two digits,
      // padded.
      r += n >= 3 ? QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'))
                  : dois(d.year() % 100);
      break;
    case 'h':
      r += n >= 2 ? dois(t.hour()) : QString::number(t.hour());
      break;
    case 'n':
      r += n >= 2 ? dois(t.minute()) : QString::number(t.minute());
      break;
    case 's':
      r += n >= 2 ? dois(t.second()) : QString::number(t.second());
      break;
    default:
      r += mascara.mid(i, n);
      break;
    }
    i += n;
  }
  return r;
}

QString formataCampo(const QVariant &valor, const QString &mascara) {
  if (!valor.isValid() || valor.isNull())
    return QString();
  const int tipo = valor.metaType().id();
  const bool ehData = tipo == QMetaType::QDate || tipo == QMetaType::QDateTime;
  if (ehData) {
    // A date alone needs no time zone (a local QDateTime asks the system for
    // one on every value).
    const QDateTime dt = tipo == QMetaType::QDate ? QDateTime(valor.toDate(), QTime(0, 0), Qt::UTC)
                                                   : valor.toDateTime();
    return formataData(dt, mascara.isEmpty() || ehMascaraNumerica(mascara) ? kFormatoData : mascara);
  }
  if (!mascara.isEmpty() && ehMascaraNumerica(mascara)) {
    bool ok = false;
    const double v = tipo == QMetaType::QString ? valor.toString().trimmed().toDouble(&ok)
                                                : valor.toDouble(&ok);
    if (ok)
      return formataNumero(v, mascara);
  }
  return valor.toString();
}

} // namespace tcerj
