#include "formatting/decimal_value.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tcerj {
namespace {

// The value is (-1 if negativo) * digitos * 10^-escala; digitos has no leading zeros.
struct Decimal {
  bool negativo = false;
  std::string digitos;
  long escala = 0;
};

constexpr int kDigitosSignificativos = 18;
constexpr long kMaxExpoente = 100000; // far beyond any amount; keeps the text bounded

void semZerosAEsquerda(std::string &d) {
  const auto p = d.find_first_not_of('0');
  d.erase(0, p == std::string::npos ? d.size() : p);
}

// Drops the last `n` digits, rounding half away from zero on the magnitude.
void cortaArredondando(Decimal &v, long n) {
  if (n <= 0)
    return;
  if (n > static_cast<long>(v.digitos.size())) // the first dropped digit is a leading 0
    v.digitos.insert(0, static_cast<std::size_t>(n - static_cast<long>(v.digitos.size())), '0');
  const bool sobe = v.digitos[v.digitos.size() - static_cast<std::size_t>(n)] >= '5';
  v.digitos.resize(v.digitos.size() - static_cast<std::size_t>(n));
  v.escala -= n;
  if (sobe) {
    std::size_t i = v.digitos.size();
    while (i > 0 && v.digitos[i - 1] == '9')
      v.digitos[--i] = '0';
    if (i == 0)
      v.digitos.insert(0, 1, '1');
    else
      ++v.digitos[i - 1];
  }
  semZerosAEsquerda(v.digitos);
}

std::optional<Decimal> leDecimal(const QString &texto) {
  const QString s = texto.trimmed();
  Decimal v;
  qsizetype i = 0;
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
  if (i < s.size()) {
    if (s[i] != u'e' && s[i] != u'E')
      return std::nullopt;
    bool ok = false;
    const long expoente = s.mid(i + 1).toLong(&ok);
    if (!ok || s.mid(i + 1).startsWith(u' ') || expoente > kMaxExpoente || expoente < -kMaxExpoente)
      return std::nullopt;
    v.escala -= expoente;
  }
  semZerosAEsquerda(v.digitos);
  return v;
}

QString escreve(Decimal v, int decimais) {
  const long n = decimais < 0 ? 0 : decimais;
  cortaArredondando(v, static_cast<long>(v.digitos.size()) - kDigitosSignificativos);
  cortaArredondando(v, v.escala - n);
  if (v.escala < n) {
    v.digitos.append(static_cast<std::size_t>(n - v.escala), '0');
    v.escala = n;
  }
  semZerosAEsquerda(v.digitos);
  const bool zero = v.digitos.empty();
  if (static_cast<long>(v.digitos.size()) <= n)
    v.digitos.insert(0, static_cast<std::size_t>(n + 1 - static_cast<long>(v.digitos.size())), '0');
  std::string saida = (v.negativo && !zero) ? "-" : "";
  saida += v.digitos.substr(0, v.digitos.size() - static_cast<std::size_t>(n));
  if (n > 0)
    saida += ',' + v.digitos.substr(v.digitos.size() - static_cast<std::size_t>(n));
  return QString::fromLatin1(saida.data(), static_cast<qsizetype>(saida.size()));
}

} // namespace

std::optional<QString> VALOR_DECIMAL(int decimais, const QString &texto) {
  const std::optional<Decimal> v = leDecimal(texto);
  if (!v)
    return std::nullopt;
  return escreve(*v, decimais);
}

std::optional<QString> VALOR_DECIMAL(int decimais, double valor) {
  if (!std::isfinite(valor))
    return std::nullopt;
  // %.17e is exactly 18 significant digits, correctly rounded from the binary value.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17e", valor);
  return VALOR_DECIMAL(decimais, QString::fromLatin1(buffer));
}

std::optional<QString> VALOR_DECIMAL(int decimais, const QVariant &valor) {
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
