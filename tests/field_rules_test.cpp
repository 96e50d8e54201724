#include <gtest/gtest.h>

#include <QDateTime>

#include "formatting/documents.h"
#include "formatting/field_rules.h"
#include "formatting/item_code.h"
#include "formatting/record_fields.h"

using namespace tcerj;

namespace {

QString q(const char16_t *s) { return QString::fromUtf16(s); }
QString spaces(int n) { return QString(n, u' '); }

} // namespace

TEST(FieldWidths, TextNumberAndZeroFilledFields) {
  struct Caso {
    const char *regra;
    QString obtido;
    QString esperado;
  };
  const Caso casos[] = {
      {"texto cut", FORMATA_TEXTO(4, q(u"ABCDEFG")), q(u"ABCD")},
      {"texto empty", FORMATA_TEXTO(4, QString()), spaces(4)},
      {"texto padded", FORMATA_TEXTO(5, q(u"ab")), q(u"ab   ")},
      {"texto keeps blanks", FORMATA_TEXTO(4, q(u" a ")), q(u" a  ")},
      {"texto width 0", FORMATA_TEXTO(0, q(u"abc")), QString()},
      {"texto negative width", FORMATA_TEXTO(-3, q(u"abc")), QString()},
      {"numero punctuation", FORMATA_NUMERO(q(u"12.345-6"), 4), q(u"1234")},
      {"numero right aligned", FORMATA_NUMERO(q(u"7"), 4), q(u"   7")},
      {"numero no digits", FORMATA_NUMERO(q(u"abc"), 3), spaces(3)},
      {"numero empty", FORMATA_NUMERO(QString(), 2), spaces(2)},
      {"numero keeps leading zeros", FORMATA_NUMERO(q(u"007"), 4), q(u" 007")},
      {"so numeros", SO_NUMEROS(q(u"a1-2.3 ٣x4")), q(u"1234")},
      {"zeros pad", PREENCHE_ZEROS(q(u"3"), 2), q(u"03")},
      {"zeros cut keeps right", PREENCHE_ZEROS(q(u"12345"), 2), q(u"45")},
      {"zeros empty", PREENCHE_ZEROS(QString(), 2), q(u"00")},
      {"zeros punctuation", PREENCHE_ZEROS(q(u"1.2/3"), 5), q(u"00123")},
      {"zeros exact", PREENCHE_ZEROS(q(u"12"), 2), q(u"12")},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(c.obtido, c.esperado) << c.regra;
}

TEST(FieldWidths, TextWidthCountsCharactersNotUtf16Units) {
  // One character outside the basic plane is one byte ("?") in the court file.
  const QString emoji = q(u"a\U0001F600bc");
  EXPECT_EQ(FORMATA_TEXTO(3, emoji), q(u"a\U0001F600b"));
  EXPECT_EQ(FORMATA_TEXTO(4, q(u"\U0001F600")), q(u"\U0001F600   "));
  // Never split a pair: two characters of which the second is outside the plane.
  EXPECT_EQ(FORMATA_TEXTO(1, q(u"x\U0001F600")), q(u"x"));
}

TEST(FieldWidths, AmountFieldFromDecimalText) {
  struct Caso {
    QString valor;
    int largura;
    QString esperado;
  } casos[] = {
      {q(u"1234,50"), 16, q(u"0000000000123450")},
      {q(u"-1234,50"), 16, q(u"-000000000123450")},
      {q(u"0,00"), 16, q(u"0000000000000000")},
      {q(u"-0,50"), 16, q(u"-000000000000050")},
      {q(u"1.234,50"), 16, q(u"0000000000123450")},
      {q(u"1 234.50"), 10, q(u"0000123450")},
      // 10^14 and above lose their leading digits: the rightmost 16, or 15 after the minus.
      {q(u"123456789012345,67"), 16, q(u"2345678901234567")},
      {q(u"-123456789012345,67"), 16, q(u"-345678901234567")},
      {QString(), 4, q(u"0000")},
  };
  for (const auto &c : casos)
    EXPECT_EQ(FORMATA_VALOR(c.valor, c.largura), c.esperado) << c.valor.toStdString();
}

TEST(DateFields, FormatsAndRecognisesTheNullDate) {
  EXPECT_EQ(FORMATA_DATA(QDate(2010, 3, 5)), q(u"05032010"));
  EXPECT_EQ(FORMATA_DATA(QDate(2010, 12, 31)), q(u"31122010"));
  EXPECT_EQ(FORMATA_DATA(QDate(1899, 12, 31)), q(u"31121899"));
  EXPECT_EQ(FORMATA_DATA(QDate(5, 1, 2)), q(u"02010005"));
  EXPECT_EQ(FORMATA_DATA(QDate()), QString());
  EXPECT_EQ(FORMATA_DATA(QDate(1899, 12, 30)), QString());
  EXPECT_EQ(FORMATA_TEXTO(8, FORMATA_DATA(QDate(1899, 12, 30))), spaces(8));

  // Column values: TIMESTAMP columns arrive as QDateTime, empty ones as null.
  EXPECT_EQ(FORMATA_DATA(QVariant(QDateTime(QDate(2010, 1, 31), QTime(23, 59)))), q(u"31012010"));
  EXPECT_EQ(FORMATA_DATA(QVariant(QDate(2010, 1, 31))), q(u"31012010"));
  EXPECT_EQ(FORMATA_DATA(QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0)))), QString());
  EXPECT_EQ(FORMATA_DATA(QVariant()), QString());
  EXPECT_EQ(FORMATA_DATA(QVariant(QMetaType(QMetaType::QDate))), QString());
}

TEST(DateFields, ValidDates) {
  struct Caso {
    QVariant data;
    bool valida;
  } casos[] = {
      {QDate(2012, 2, 29), true},
      {QDate(1, 1, 1), true},
      {QDate(9999, 12, 31), true},
      {QDate(1899, 12, 31), true},
      {QDate(1899, 12, 30), false},
      {QDate(), false},
      {QDate(2011, 2, 29), false}, // not a day: QDate is invalid
      {QDate(10000, 1, 1), false},
      {QDate(-5, 1, 1), false},
      {QDateTime(QDate(2010, 6, 30), QTime(8, 0)), true},
      {QVariant(), false},
  };
  for (const auto &c : casos)
    EXPECT_EQ(DATA_VALIDA(c.data), c.valida) << c.data.toString().toStdString();
}

TEST(TextCleaning, CleanTextInItsOrder) {
  struct Caso {
    QString texto;
    QString esperado;
  } casos[] = {
      {q(u"  São José - d'Água  "), q(u"SAO JOSE DAGUA")},
      {q(u"rua\nnova"), q(u"RUA\nNOVA")},            // line feed stays inside
      {q(u"a\r\nb"), q(u"A\nB")},                   // CR goes
      {q(u"R\"UA\\ A/B"), q(u"RUA AB")},
      {q(u"A   B"), q(u"A  B")},                     // one pass: three spaces become two
      {q(u"A    B"), q(u"A  B")},
      {q(u"A     B"), q(u"A   B")},
      {q(u"a -  b"), q(u"A  B")},                    // hyphen goes before the spaces are halved
      {q(u"x–y—z"), q(u"X–Y—Z")},                    // only the hyphen-minus goes
      {q(u"ªº° æ ß ø €"), q(u"ªº° æ ß ø €")},       // only a to z are upper-cased
      {q(u"ñandu ÿ"), q(u"NANDU Y")},                 // accents go before upper-casing
      {q(u"\t\n abc \x01\n"), q(u"ABC")},            // ends lose everything of code 32 or less
      {q(u"\u00A0abc\u00A0"), q(u"\u00A0ABC\u00A0")}, // no-break space is above 32
      {QString(), QString()},
  };
  for (const auto &c : casos)
    EXPECT_EQ(LIMPA_TEXTO(c.texto), c.esperado) << c.texto.toStdString();
}

TEST(TextCleaning, AccentsAndLineBreaks) {
  EXPECT_EQ(TIRA_ACENTO(q(u"áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ")),
            q(u"aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY"));
  const QString intocado = q(u"ªº°ŸæßøØÆœ€ abc-'\n");
  EXPECT_EQ(TIRA_ACENTO(intocado), intocado);

  EXPECT_EQ(TIRA_QUEBRA(q(u"a\r\nb\nc\rd")), q(u"abcd"));
  EXPECT_EQ(TIRA_QUEBRA(q(u" a\t'-b ")), q(u" a\t'-b "));
  EXPECT_EQ(TIRA_QUEBRA(LIMPA_TEXTO(q(u"linha um\nlinha dois"))), q(u"LINHA UMLINHA DOIS"));
}

TEST(Documents, CpfAndCnpjCheckDigits) {
  struct Caso {
    const char16_t *documento;
    bool valido;
  } casos[] = {
      {u"529.982.247-25", true},
      {u"52998224725", true},
      {u"52998224715", false},   // first check digit wrong
      {u"52998224724", false},   // second check digit wrong
      {u"12780035501", true},    // first digit from r = 10
      {u"75880255301", true},    // first digit from r = 11
      {u"58059171810", true},    // second digit from r = 10
      {u"81241586810", true},    // second digit from r = 11
      {u"00000000000", true},    // repeated digits are not rejected
      {u"11111111111", true},
      {u"11.222.333/0001-81", true},
      {u"11222333000182", false},
      {u"11222333000191", false},
      {u"12.345.678/0001-95", true},
      {u"28351065553701", true}, // r = 10
      {u"62781128761201", true}, // r = 11
      {u"90051167944610", true},
      {u"36093165424210", true},
      {u"00000000000000", true},
      {u"5299822472", false},    // 10 digits
      {u"1122233300018", false}, // 13 digits
      {u"529982247250", false},  // 12 digits
      {u"", false},
      {u"abc", false},
  };
  for (const auto &c : casos)
    EXPECT_EQ(VALIDA_CPF_CNPJ(q(c.documento)), c.valido) << QString::fromUtf16(c.documento).toStdString();

  EXPECT_TRUE(VALIDA_CPF(q(u"529.982.247-25")));
  EXPECT_FALSE(VALIDA_CPF(q(u"11222333000181")));
  EXPECT_TRUE(VALIDA_CNPJ(q(u"11222333000181")));
  EXPECT_FALSE(VALIDA_CNPJ(q(u"52998224725")));
}

TEST(Documents, PersonTypeByDigitCount) {
  EXPECT_EQ(TIPO_PESSOA(q(u"12.345.678/0001-95"), q(u"1"), q(u"2")), q(u"2"));
  EXPECT_EQ(TIPO_PESSOA(q(u"12345678000199"), q(u"1"), q(u"2")), q(u"2")); // validity is not asked
  EXPECT_EQ(TIPO_PESSOA(q(u"529.982.247-25"), q(u"1"), q(u"2")), q(u"1"));
  EXPECT_EQ(TIPO_PESSOA(QString(), q(u"1"), q(u"2")), q(u"1"));
  EXPECT_EQ(TIPO_PESSOA(q(u"1234567800019"), q(u"1"), q(u"2")), q(u"1"));
  EXPECT_EQ(TIPO_PESSOA(q(u"123456780001955"), q(u"1"), q(u"2")), q(u"1"));
}

TEST(AccountClass, ByLeadingCharacters) {
  struct Caso {
    const char16_t *conta;
    const char16_t *classe;
  } casos[] = {
      {u"31110000", u"1"}, {u"31210000", u"1"}, {u"31220000", u"9"}, {u"3121", u"1"},
      {u"11110100", u"3"}, {u"11120000", u"3"}, {u"14110000", u"3"}, {u"14120000", u"3"},
      {u"22110000", u"3"}, {u"22120000", u"3"}, {u"41110000", u"3"}, {u"41120000", u"3"},
      {u"15300000", u"3"}, {u"16200000", u"3"},
      {u"12100000", u"2"}, {u"16300000", u"2"}, {u"15100000", u"2"}, {u"15200000", u"2"},
      {u"11190000", u"9"}, {u"14190000", u"9"}, {u"22190000", u"9"}, {u"41190000", u"9"},
      {u"24000000", u"9"}, {u"31", u"9"}, {u"", u"9"}, {u"1.1.1.1", u"9"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(CLASSE_CONTA(q(c.conta)), q(c.classe)) << QString::fromUtf16(c.conta).toStdString();
}

namespace {

class CourtItemCode : public ::testing::Test {
protected:
  InMemoryItemTable tabela{
      {q(u"33903000"), q(u"1")}, // a detailed item
      {q(u"33900000"), q(u"0")}, // a heading
      {q(u"31000000"), q(u"1")},
      {q(u"30000000"), q(u"1")},
      {q(u"44905200"), q(u"1")},
      {q(u"3300"), q(u"1")},     // a short row, to show short codes are zeroed in place
  };
};

} // namespace

TEST_F(CourtItemCode, FindsTheCodeOrItsNearestParent) {
  struct Caso {
    const char16_t *codigo;
    const char16_t *esperado;
    const char *porque;
  } casos[] = {
      {u"3.3.90.30.99", u"33903000", "parent found after two zeroings"},
      {u"33903000", u"33903000", "exact"},
      {u"33900000", u"33900000", "exact, even of TIPO 0"},
      {u"339030991234", u"33903000", "only the first 8 digits count"},
      {u"44905299", u"44905200", "zeroing accumulates"},
      {u"33901499", u"33901499", "parent of TIPO 0 gives the code itself"},
      {u"31234567", u"31000000", "parent found with position 3 zeroed"},
      {u"37123456", u"37123456", "only position 2 zeroed: the code itself"},
      {u"99999999", u"99999999", "no parent at all"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(DEVOLVE_ITEM(q(c.codigo), tabela), q(c.esperado)) << c.porque;
}

TEST_F(CourtItemCode, ShortCodesZeroOnlyTheirOwnPositions) {
  EXPECT_EQ(DEVOLVE_ITEM(q(u"3.3.9.9"), tabela), q(u"3300"));
  EXPECT_EQ(DEVOLVE_ITEM(q(u"3300"), tabela), q(u"3300"));
  EXPECT_EQ(DEVOLVE_ITEM(q(u"37"), tabela), q(u"37"));
  EXPECT_EQ(DEVOLVE_ITEM(q(u"7"), tabela), q(u"7"));
  EXPECT_EQ(DEVOLVE_ITEM(QString(), tabela), QString());
  EXPECT_EQ(DEVOLVE_ITEM(q(u"sem código"), tabela), QString());
}

TEST(RecordFields, FitsEveryFieldToItsWidth) {
  const QList<Field> campos = {
      {4, FORMATA_NUMERO(q(u"42"), 4)},
      {6, LIMPA_TEXTO(q(u"São Pedro da Aldeia"))},
      {8, FORMATA_DATA(QDate())},
      {16, FORMATA_VALOR(q(u"1234,50"), 16)},
      {1, q(u"S")},
      {3, QString()},
  };
  EXPECT_EQ(recordWidth(campos), 38);
  EXPECT_EQ(fitFields(campos), q(u"  42SAO PE        0000000000123450S   "));

  // A line break that the field's rule keeps (LIMPA_TEXTO keeps line feeds,
  // a value written as it is keeps both) never splits the record.
  const QList<Field> quebrados = {
      {20, LIMPA_TEXTO(q(u"Prorrogação\r\npor mais"))},
      {6, q(u"A\rB\nC")},
      {4, q(u"\n\n")},
  };
  EXPECT_EQ(LIMPA_TEXTO(q(u"Prorrogação\r\npor mais")), q(u"PRORROGACAO\nPOR MAIS"));
  EXPECT_EQ(fitFields(quebrados), q(u"PRORROGACAO POR MAISA B C     "));
  EXPECT_EQ(fitFields(quebrados).size(), recordWidth(quebrados));

  // Nor does any other control character reach the court: a supplier's name
  // pasted with a tab, a 0x01 or a DEL reads with spaces in their places.
  const QList<Field> controles = {
      {12, LIMPA_TEXTO(q(u"Viação	DOeste"))},
      {4, q(u"")},
  };
  EXPECT_EQ(fitFields(controles), q(u"VIACAO D OES    "));
  EXPECT_EQ(fitFields(controles).size(), recordWidth(controles));
}
