/*
 * Implements the field rules: text is cut or padded to a character width, digits are extracted and
 * aligned, amounts lose their separators and are zero-filled, dates become ddmmyyyy and free text
 * is cleaned. SO_NUMEROS is the shared first step of the number, zero-fill, amount and person-type
 * rules, so any non-digit is dropped there. Widths below zero are made 0 by naoNegativa before any
 * cut or padding.
 */
#include "formatting/field_rules.h"

#include <QDateTime>

#include "formatting/characters.h"

namespace tcerj {
namespace {

int naoNegativa(int largura) { return largura < 0 ? 0 : largura; }

bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

// A QDateTime is cut to its date; anything else goes through toDate, whose invalid result for an
// unconvertible value reads as the null date.
QDate dataDe(const QVariant &valor) {
  if (valor.isNull())
    return {};
  if (valor.typeId() == QMetaType::QDateTime)
    return valor.toDateTime().date();
  return valor.toDate();
}

// Only a to z: the accounting texts are upper-cased after the accents are gone,
// and letters such as ª or æ must stay as they are.
QString maiusculasAZ(QString s) {
  for (QChar &c : s)
    if (c >= u'a' && c <= u'z')
      c = QChar(c.unicode() - (u'a' - u'A'));
  return s;
}

// Removes every character of code 32 or less from both ends.
QString aparaControles(const QString &s) {
  qsizetype inicio = 0, fim = s.size();
  while (inicio < fim && s.at(inicio).unicode() <= 32)
    ++inicio;
  while (fim > inicio && s.at(fim - 1).unicode() <= 32)
    --fim;
  return s.mid(inicio, fim - inicio);
}

char16_t semAcento(char16_t c) {
  switch (c) {
  case u'á': case u'â': case u'ã': case u'à': case u'ä': case u'å': return u'a';
  case u'Á': case u'Â': case u'Ã': case u'À': case u'Ä': case u'Å': return u'A';
  case u'é': case u'ê': case u'è': case u'ë': return u'e';
  case u'É': case u'Ê': case u'È': case u'Ë': return u'E';
  case u'í': case u'î': case u'ì': case u'ï': return u'i';
  case u'Í': case u'Î': case u'Ì': case u'Ï': return u'I';
  case u'ó': case u'ô': case u'õ': case u'ò': case u'ö': return u'o';
  case u'Ó': case u'Ô': case u'Õ': case u'Ò': case u'Ö': return u'O';
  case u'ú': case u'û': case u'ù': case u'ü': return u'u';
  case u'Ú': case u'Û': case u'Ù': case u'Ü': return u'U';
  case u'ç': return u'c';
  case u'Ç': return u'C';
  case u'ñ': return u'n';
  case u'Ñ': return u'N';
  case u'ý': case u'ÿ': return u'y';
  case u'Ý': return u'Y';
  default: return c;
  }
}

} // namespace

QString FORMATA_TEXTO(int largura, const QString &texto) {
  const int w = naoNegativa(largura);
  QString campo = caracteres::primeiros(texto, w);
  // The padding is measured with conta, the same count primeiros cuts by, not with QString::size.
  const qsizetype falta = w - caracteres::conta(campo);
  if (falta > 0)
    campo.append(QString(falta, u' '));
  return campo;
}

QString FORMATA_NUMERO(const QString &texto, int largura) {
  const int w = naoNegativa(largura);
  // "12-3" becomes "123"; at width 2 it gives "12", at width 5 it gives "  123".
  return SO_NUMEROS(texto).left(w).rightJustified(w, u' ');
}

QString SO_NUMEROS(const QString &texto) {
  QString digitos;
  digitos.reserve(texto.size());
  for (QChar c : texto)
    if (ehDigito(c))
      digitos.append(c);
  return digitos;
}

QString PREENCHE_ZEROS(const QString &texto, int largura) {
  const int w = naoNegativa(largura);
  // rightJustified never truncates, so right keeps the last W: "12345" at width 3 gives "345", "7"
  // gives "007".
  return SO_NUMEROS(texto).rightJustified(w, u'0').right(w);
}

QString FORMATA_VALOR(const QString &valor, int largura) {
  QString s = valor;
  // Removing "." and "," turns "-1234,50" into "-123450"; the minus takes one place of the width,
  // so width 8 gives "-0123450". A minus anywhere but first is dropped by SO_NUMEROS.
  s.remove(u'.').remove(u',').remove(u' ');
  if (s.startsWith(u'-'))
    return QStringLiteral("-") + PREENCHE_ZEROS(s.mid(1), largura - 1);
  return PREENCHE_ZEROS(s, largura);
}

bool isNullDate(const QDate &data) {
  return !data.isValid() || data == QDate(1899, 12, 30);
}

QString FORMATA_DATA(const QDate &data) {
  if (isNullDate(data))
    return {};
  // The year is padded to four digits, so year 5 reads "0005".
  return doisDigitos(data.day()) + doisDigitos(data.month())
         + QStringLiteral("%1").arg(data.year(), 4, 10, QChar(u'0'));
}

QString FORMATA_DATA(const QVariant &valor) { return FORMATA_DATA(dataDe(valor)); }

bool DATA_VALIDA(const QDate &data) {
  // A valid QDate is a real calendar day; only the year range is left to check.
  return !isNullDate(data) && data.year() >= 1 && data.year() <= 9999;
}

bool DATA_VALIDA(const QVariant &valor) { return DATA_VALIDA(dataDe(valor)); }

QString LIMPA_TEXTO(const QString &texto) {
  QString s = texto;
  s.remove(u'\'').remove(u'"').remove(u'\\').remove(u'/').remove(u'\r').remove(u'-');
  // One pass, not until no pair is left: three spaces become two.
  s.replace(QStringLiteral("  "), QStringLiteral(" "));
  // TIRA_ACENTO runs before maiusculasAZ so that an accented letter is upper-cased once it is
  // plain: "ção" becomes "CAO".
  return aparaControles(maiusculasAZ(TIRA_ACENTO(s)));
}

QString TIRA_ACENTO(const QString &texto) {
  QString s = texto;
  for (QChar &c : s)
    c = QChar(semAcento(c.unicode()));
  return s;
}

QString TIRA_QUEBRA(const QString &texto) {
  QString s = texto;
  return s.remove(u'\r').remove(u'\n');
}

QString TIPO_PESSOA(const QString &documento, const QString &seNaoCnpj, const QString &seCnpj) {
  return SO_NUMEROS(documento).size() == 14 ? seCnpj : seNaoCnpj;
}

QString CLASSE_CONTA(const QString &conta) {
  // The lists are tried in order and the first prefix found decides: "3121..." gives "1", "1532"
  // gives "3", "1521" gives "2", "1300" gives "9".
  const auto comeca = [&conta](std::initializer_list<const char16_t *> prefixos) {
    for (const char16_t *p : prefixos)
      if (conta.startsWith(QStringView(p)))
        return true;
    return false;
  };
  if (comeca({u"311", u"3121"}))
    return QStringLiteral("1");
  if (comeca({u"1111", u"1112", u"1411", u"1412", u"2211", u"2212", u"4111", u"4112", u"153", u"162"}))
    return QStringLiteral("3");
  if (comeca({u"121", u"163", u"151", u"152"}))
    return QStringLiteral("2");
  return QStringLiteral("9");
}

} // namespace tcerj
