#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

namespace tcerj {

// The rules that turn database values into the fixed-width fields of the court
// files. They never fail: a null column arrives as the empty text and gives
// blanks, zeros or the empty text. Widths count characters (see characters.h);
// a negative width counts as 0.

// Exactly W characters: the first W of the text, padded on the right with spaces.
QString FORMATA_TEXTO(int largura, const QString &texto);
// Exactly W characters: the leftmost W digits of the text, right-aligned with spaces.
QString FORMATA_NUMERO(const QString &texto, int largura);
// The characters 0 to 9 of the text, in order.
QString SO_NUMEROS(const QString &texto);
// Exactly W digits, zero-filled on the left; a longer number keeps its rightmost W.
QString PREENCHE_ZEROS(const QString &texto, int largura);
// The amount text of VALOR_DECIMAL as W characters of units of its last decimal,
// zero-filled, with a leading minus for a negative amount.
QString FORMATA_VALOR(const QString &valor, int largura);

// The null date is how an empty date column reads: a null or invalid QDate, or
// 30 December 1899 (day zero of the accounting system's dates).
bool isNullDate(const QDate &data);
// "ddmmyyyy", or the empty text for the null date.
QString FORMATA_DATA(const QDate &data);
// Same for a column value: a QDate, a QDateTime (its date) or null.
QString FORMATA_DATA(const QVariant &valor);
// True for a date that is not the null date and lies in the years 1 to 9999.
bool DATA_VALIDA(const QDate &data);
bool DATA_VALIDA(const QVariant &valor);

// The text cleaned for a free-text field: no quotes, backslash, slash, CR or
// hyphen; space pairs halved; no accents; a to z upper-cased; ends trimmed.
// Line feeds stay (TIRA_QUEBRA removes them).
QString LIMPA_TEXTO(const QString &texto);
// Accented Latin letters replaced by plain ones; every other character kept.
QString TIRA_ACENTO(const QString &texto);
// The text without CR and LF.
QString TIRA_QUEBRA(const QString &texto);

// `seCnpj` when the document has exactly 14 digits, otherwise `seNaoCnpj`.
QString TIPO_PESSOA(const QString &documento, const QString &seNaoCnpj, const QString &seCnpj);

// "1", "2", "3" or "9" by the leading characters of a chart-of-accounts code.
QString CLASSE_CONTA(const QString &conta);

} // namespace tcerj
