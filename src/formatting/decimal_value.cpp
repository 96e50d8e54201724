/*
 * Implements an exact decimal number held as a sign, a digit string and a scale, with arithmetic
 * done digit by digit on strings. It also provides VALOR_DECIMAL, which rewrites a number as text
 * with a fixed count of decimals. leDecimal parses text into the Digitos form. cortaArredondando
 * drops trailing digits, rounding half away from zero, and escreve and Decimal::text use it to
 * reach the wanted decimals before printing. Every Decimal operation ends in normaliza, so one
 * value has one form.
 */
#include "formatting/decimal_value.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdio>
#include <string>

namespace tcerj {
namespace {

// The value is (-1 if negativo) * digitos * 10^-escala; digitos has no leading zeros.
struct Digitos {
  bool negativo = false;
  std::string digitos;
  // Digits after the point. A negative scale means implied trailing zeros: "1e3" reads as digits
  // "1" with scale -3.
  long escala = 0;
};

// escreve rounds to this many significant digits before rounding to the decimals asked for.
constexpr int kDigitosSignificativos = 18;
constexpr long kMaxExpoente = 100000; // far beyond any amount; keeps the text bounded

// A string of only zeros becomes empty, which is how zero is held.
void semZerosAEsquerda(std::string &d) {
  const auto p = d.find_first_not_of('0');
  d.erase(0, p == std::string::npos ? d.size() : p);
}

// Drops the last `n` digits, rounding half away from zero on the magnitude.
void cortaArredondando(Digitos &v, long n) {
  if (n <= 0)
    return;
  // When more digits are dropped than exist, zeros are padded on the left. Digits "7" dropping 2
  // becomes "07", and the deciding 0 rounds it down to empty, that is zero.
  if (n > static_cast<long>(v.digitos.size())) // the first dropped digit is a leading 0
    v.digitos.insert(0, static_cast<std::size_t>(n - static_cast<long>(v.digitos.size())), '0');
  // The sign is untouched, so rounding the magnitude up gives half away from zero. At 0 places,
  // -2.5 becomes -3 and 0.5 becomes 1 through the inserted 1.
  const bool sobe = v.digitos[v.digitos.size() - static_cast<std::size_t>(n)] >= '5';
  v.digitos.resize(v.digitos.size() - static_cast<std::size_t>(n));
  v.escala -= n;
  if (sobe) {
    std::size_t i = v.digitos.size();
    // Carries through trailing 9s: "199" rounded up becomes "200", and "99" becomes "100".
    while (i > 0 && v.digitos[i - 1] == '9')
      v.digitos[--i] = '0';
    if (i == 0)
      v.digitos.insert(0, 1, '1');
    else
      ++v.digitos[i - 1];
  }
  semZerosAEsquerda(v.digitos);
}

std::optional<Digitos> leDecimal(const QString &texto) {
  const QString s = texto.trimmed();
  Digitos v;
  qsizetype i = 0;
  // One optional sign comes first. Then come digits with at most one '.' or ',' as the decimal
  // point, so "1.234,5" stops at the second separator and is refused.
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
    v.negativo = s[i++] == u'-';
  bool temDigito = false, temSeparador = false;
  for (; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c >= u'0' && c <= u'9') {
      v.digitos.push_back(static_cast<char>(c.unicode()));
      temDigito = true;
      if (temSeparador)
        ++v.escala;
    } else if ((c == u'.' || c == u',') && !temSeparador) {
      temSeparador = true;
    } else {
      break;
    }
  }
  if (!temDigito)
    return std::nullopt;
  // Only an exponent may follow the digits.
  if (i < s.size()) {
    if (s[i] != u'e' && s[i] != u'E')
      return std::nullopt;
    bool ok = false;
    const long expoente = s.mid(i + 1).toLong(&ok);
    if (!ok || s.mid(i + 1).startsWith(u' ') || expoente > kMaxExpoente || expoente < -kMaxExpoente)
      return std::nullopt;
    // A positive exponent lowers the scale: "1,5e2" has digits 15 and scale 1-2 = -1, that is 150.
    v.escala -= expoente;
  }
  semZerosAEsquerda(v.digitos);
  return v;
}

// Keeps 18 significant digits, then rounds to `decimais` places (a negative count means none),
// pads with zeros and prints with a comma. 2.345 at 2 places gives "2,35". -0.004 gives "0,00",
// because a zero result drops the minus.
QString escreve(Digitos v, int decimais) {
  const long n = decimais < 0 ? 0 : decimais;
  cortaArredondando(v, static_cast<long>(v.digitos.size()) - kDigitosSignificativos);
  cortaArredondando(v, v.escala - n);
  if (v.escala < n) {
    v.digitos.append(static_cast<std::size_t>(n - v.escala), '0');
    v.escala = n;
  }
  semZerosAEsquerda(v.digitos);
  const bool zero = v.digitos.empty();
  // Ensures one digit before the point: "5" at 2 places is padded to "005" and printed as 0,05.
  if (static_cast<long>(v.digitos.size()) <= n)
    v.digitos.insert(0, static_cast<std::size_t>(n + 1 - static_cast<long>(v.digitos.size())), '0');
  std::string saida = (v.negativo && !zero) ? "-" : "";
  saida += v.digitos.substr(0, v.digitos.size() - static_cast<std::size_t>(n));
  if (n > 0)
    saida += ',' + v.digitos.substr(v.digitos.size() - static_cast<std::size_t>(n));
  return QString::fromLatin1(saida.data(), static_cast<qsizetype>(saida.size()));
}

// Magnitudes of equal scale, as digit strings without leading zeros.
int comparaMagnitude(const std::string &a, const std::string &b) {
  if (a.size() != b.size())
    return a.size() < b.size() ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Adds from the right, building the result reversed, and runs once more for a final carry: "95"
// plus "7" gives "102".
std::string somaMagnitude(const std::string &a, const std::string &b) {
  std::string r;
  int vai = 0;
  for (std::size_t i = 0; i < a.size() || i < b.size() || vai; ++i) {
    const int x = (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0) + vai;
    r.push_back(static_cast<char>('0' + x % 10));
    vai = x / 10;
  }
  return std::string(r.rbegin(), r.rend());
}

// a - b with a >= b.
std::string subtraiMagnitude(const std::string &a, const std::string &b) {
  std::string r;
  int empresta = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int x = (a[a.size() - 1 - i] - '0') - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0) - empresta;
    // "100" minus "1" yields "099" here, and the leading zero is stripped to "99".
    empresta = x < 0;
    if (x < 0)
      x += 10;
    r.push_back(static_cast<char>('0' + x));
  }
  std::string s(r.rbegin(), r.rend());
  semZerosAEsquerda(s);
  return s;
}

} // namespace

// ---------------------------------------------------------------- Decimal

Decimal::Decimal(long long valor) {
  if (valor < 0)
    negativo_ = true;
  // Through unsigned so that the smallest long long has a magnitude.
  unsigned long long m = valor < 0 ? 0ULL - static_cast<unsigned long long>(valor)
                                   : static_cast<unsigned long long>(valor);
  digitos_ = std::to_string(m);
  normaliza();
}

// Canonical form has no leading zeros, no trailing zeros after the point and no negative scale.
// Zero is held as empty digits, scale 0 and not negative. 12.50 (1250, scale 2) becomes 125, scale
// 1, and 1e2 becomes 100, scale 0.
void Decimal::normaliza() {
  semZerosAEsquerda(digitos_);
  while (escala_ > 0 && !digitos_.empty() && digitos_.back() == '0') {
    digitos_.pop_back();
    --escala_;
  }
  if (escala_ < 0 && !digitos_.empty()) {
    digitos_.append(static_cast<std::size_t>(-escala_), '0');
    escala_ = 0;
  }
  if (digitos_.empty()) {
    escala_ = 0;
    negativo_ = false;
  }
}

std::optional<Decimal> Decimal::fromText(const QString &texto) {
  const std::optional<Digitos> v = leDecimal(texto);
  if (!v)
    return std::nullopt;
  Decimal d;
  d.negativo_ = v->negativo;
  d.digitos_ = v->digitos;
  d.escala_ = v->escala;
  d.normaliza();
  return d;
}

// Goes through the shortest text that reads back as the same double, so 0.1 becomes exactly 0.1.
std::optional<Decimal> Decimal::fromDouble(double valor) {
  if (!std::isfinite(valor))
    return std::nullopt;
  return fromText(QString::number(valor, 'g', QLocale::FloatingPointShortest));
}

std::optional<Decimal> Decimal::fromVariant(const QVariant &valor) {
  if (!valor.isValid() || valor.isNull())
    return std::nullopt;
  switch (valor.typeId()) {
  case QMetaType::QString:
  case QMetaType::QByteArray:
    return fromText(valor.toString());
  case QMetaType::Int:
  case QMetaType::LongLong:
  case QMetaType::Short:
  case QMetaType::UInt:
  case QMetaType::UShort:
    return Decimal(valor.toLongLong());
  case QMetaType::ULongLong:
    // Unsigned 64-bit values can exceed the long long range, so they go through their text.
    return fromText(QString::number(valor.toULongLong()));
  case QMetaType::Double:
  case QMetaType::Float:
    return fromDouble(valor.toDouble());
  // Any other type, bool included, is refused.
  default:
    return std::nullopt;
  }
}

Decimal Decimal::abs() const {
  Decimal r = *this;
  r.negativo_ = false;
  return r;
}

Decimal Decimal::operator-() const {
  Decimal r = *this;
  if (!r.isZero())
    r.negativo_ = !r.negativo_;
  return r;
}

// Aligns both magnitudes to the larger scale by appending zeros. Equal signs add; otherwise the
// smaller magnitude is subtracted from the larger, which gives the sign. 1.5 + -2.25 aligns to 150
// and 225 and gives -0.75.
Decimal Decimal::operator+(const Decimal &o) const {
  std::string a = digitos_, b = o.digitos_;
  const long escala = std::max(escala_, o.escala_);
  a.append(static_cast<std::size_t>(escala - escala_), '0');
  b.append(static_cast<std::size_t>(escala - o.escala_), '0');
  semZerosAEsquerda(a);
  semZerosAEsquerda(b);
  Decimal r;
  r.escala_ = escala;
  if (negativo_ == o.negativo_) {
    r.digitos_ = somaMagnitude(a, b);
    r.negativo_ = negativo_;
  } else if (comparaMagnitude(a, b) >= 0) {
    r.digitos_ = subtraiMagnitude(a, b);
    r.negativo_ = negativo_;
  } else {
    r.digitos_ = subtraiMagnitude(b, a);
    r.negativo_ = o.negativo_;
  }
  r.normaliza();
  return r;
}

Decimal Decimal::operator*(const Decimal &o) const {
  if (isZero() || o.isZero())
    return Decimal();
  // Long multiplication into len(a)+len(b) places, with carries run from the right afterwards. For
  // 12 × 34 the places hold 0,3,10,8, which carry to 0408 and normalise to 408. The product's
  // scale is the sum of the scales.
  std::vector<int> p(digitos_.size() + o.digitos_.size(), 0);
  for (std::size_t i = 0; i < digitos_.size(); ++i)
    for (std::size_t j = 0; j < o.digitos_.size(); ++j)
      p[i + j + 1] += (digitos_[i] - '0') * (o.digitos_[j] - '0');
  for (std::size_t k = p.size() - 1; k > 0; --k) {
    p[k - 1] += p[k] / 10;
    p[k] %= 10;
  }
  Decimal r;
  for (int d : p)
    r.digitos_.push_back(static_cast<char>('0' + d));
  r.escala_ = escala_ + o.escala_;
  r.negativo_ = negativo_ != o.negativo_;
  r.normaliza();
  return r;
}

// Signs decide first; normaliza keeps zero non-negative, so a negative zero cannot outrank it.
// With equal signs the magnitudes are aligned as in addition, and the order is flipped when both
// are negative.
std::strong_ordering Decimal::operator<=>(const Decimal &o) const {
  if (negativo_ != o.negativo_)
    return negativo_ ? std::strong_ordering::less : std::strong_ordering::greater;
  std::string a = digitos_, b = o.digitos_;
  const long escala = std::max(escala_, o.escala_);
  a.append(static_cast<std::size_t>(escala - escala_), '0');
  b.append(static_cast<std::size_t>(escala - o.escala_), '0');
  semZerosAEsquerda(a);
  semZerosAEsquerda(b);
  int c = comparaMagnitude(a, b);
  if (negativo_)
    c = -c;
  return c < 0 ? std::strong_ordering::less
               : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

QString Decimal::text(int decimais, QChar separador) const {
  const long n = decimais < 0 ? 0 : decimais;
  Digitos v{negativo_, digitos_, escala_};
  cortaArredondando(v, v.escala - n);
  if (v.escala < n) {
    v.digitos.append(static_cast<std::size_t>(n - v.escala), '0');
    v.escala = n;
  }
  semZerosAEsquerda(v.digitos);
  const bool zero = v.digitos.empty();
  if (static_cast<long>(v.digitos.size()) <= n)
    v.digitos.insert(0, static_cast<std::size_t>(n + 1 - static_cast<long>(v.digitos.size())), '0');
  QString r = (v.negativo && !zero) ? QStringLiteral("-") : QString();
  r += QString::fromLatin1(v.digitos.data(), static_cast<qsizetype>(v.digitos.size() - static_cast<std::size_t>(n)));
  if (n > 0)
    r += separador + QString::fromLatin1(v.digitos.data() + v.digitos.size() - static_cast<std::size_t>(n),
                                         static_cast<qsizetype>(n));
  return r;
}

// The current scale means nothing is cut or padded, so 12.5 prints as "12.5" and 100 as "100".
QString Decimal::exactText() const { return text(int(escala_), QLatin1Char('.')); }

double Decimal::toDouble() const { return exactText().toDouble(); }

// ---------------------------------------------------------------- VALOR_DECIMAL

std::optional<QString> VALOR_DECIMAL(int decimais, const QString &texto) {
  const std::optional<Digitos> v = leDecimal(texto);
  if (!v)
    return std::nullopt;
  return escreve(*v, decimais);
}

// Unlike Decimal::fromDouble, this reads the double at 18 significant digits, which escreve then
// rounds to `decimais`. NaN and infinities give nullopt.
std::optional<QString> VALOR_DECIMAL(int decimais, double valor) {
  if (!std::isfinite(valor))
    return std::nullopt;
  // %.17e is exactly 18 significant digits, correctly rounded from the binary value.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17e", valor);
  return VALOR_DECIMAL(decimais, QString::fromLatin1(buffer));
}

std::optional<QString> VALOR_DECIMAL(int decimais, const QVariant &valor) {
  // A null variant gives nullopt, as does any type not listed below.
  if (valor.isNull())
    return std::nullopt;
  switch (valor.typeId()) {
  case QMetaType::QString:
  case QMetaType::QByteArray:
    return VALOR_DECIMAL(decimais, valor.toString());
  case QMetaType::Int:
  case QMetaType::LongLong:
  case QMetaType::Short:
    return VALOR_DECIMAL(decimais, QString::number(valor.toLongLong()));
  case QMetaType::UInt:
  // Unsigned types are read as unsigned so that values above the long long range keep their
  // digits.
  case QMetaType::ULongLong:
  case QMetaType::UShort:
    return VALOR_DECIMAL(decimais, QString::number(valor.toULongLong()));
  case QMetaType::Double:
  case QMetaType::Float:
    return VALOR_DECIMAL(decimais, valor.toDouble());
  default:
    return std::nullopt;
  }
}

} // namespace tcerj
