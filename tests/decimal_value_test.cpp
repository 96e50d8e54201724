/*
 * Tests VALOR_DECIMAL, which turns text, doubles or column variants into a comma-decimal string
 * with N decimals, rounding halves away from zero. Text is rounded on its digits, while doubles
 * are rounded from their 18-significant-digit form. The last test feeds the result through
 * FORMATA_VALOR and FORMATA_TEXTO, the chain an amount field takes.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <cmath>
#include <limits>

#include "formatting/decimal_value.h"
#include "formatting/field_rules.h"

using namespace tcerj;

namespace {

// Wraps a null-terminated UTF-16 literal, so the case tables can hold non-ASCII text without
// encoding concerns.
QString q(const char16_t *s) { return QString::fromUtf16(s); }

struct CasoTexto {
  int decimais;
  const char16_t *valor;
  const char16_t *esperado;
};

} // namespace

// Exact decimals, as NUMERIC columns give them: rounding works on the digits.
TEST(DecimalValue, ExactTextRoundsHalfAwayFromZero) {
  // A negative decimal count behaves like 0 here: "2.5" gives "3". Exponents, a leading plus,
  // surrounding blanks, leading zeros and a bare leading or trailing point are all accepted.
  const CasoTexto casos[] = {
      {2, u"1234.50", u"1234,50"},
      {2, u"1234.5", u"1234,50"},
      {2, u"1234,5", u"1234,50"},
      {2, u"1234", u"1234,00"},
      {2, u"1.005", u"1,01"},
      {2, u"0.125", u"0,13"},
      {2, u"2.675", u"2,68"},
      {2, u"-2.675", u"-2,68"},
      {2, u"0.005", u"0,01"},
      {2, u"-0.005", u"-0,01"},
      {2, u"0.0049999", u"0,00"},
      {2, u"-0.004", u"0,00"},    // rounds to zero: no minus
      {2, u"-0", u"0,00"},
      {2, u"0", u"0,00"},
      {2, u"+7.1", u"7,10"},
      {2, u" 7 ", u"7,00"},
      {2, u".5", u"0,50"},
      {2, u"5.", u"5,00"},
      {2, u"000123.4", u"123,40"},
      {2, u"9.995", u"10,00"},
      {2, u"-9.995", u"-10,00"},
      {2, u"99999999999999.995", u"100000000000000,00"},
      {2, u"99999999999999.994", u"99999999999999,99"},
      {2, u"12345678901234.56", u"12345678901234,56"},
      {2, u"-12345678901234.565", u"-12345678901234,57"},
      {2, u"1e3", u"1000,00"},
      {2, u"1.5E-2", u"0,02"},
      {3, u"12.3456", u"12,346"},
      {3, u"0.0005", u"0,001"},
      {3, u"-1.2", u"-1,200"},
      {0, u"2.5", u"3"},
      {0, u"-2.5", u"-3"},
      {0, u"0.49", u"0"},
      {-1, u"2.5", u"3"},
      // The value is first taken to 18 significant digits, then to N decimals.
      {0, u"0.4999999999999999995", u"1"},
      {2, u"1152921504606846976", u"1152921504606846980,00"},
  };
  for (const CasoTexto &c : casos) {
    // For example, 99999999999999.995 carries into a new digit and gives 100000000000000,00. Also,
    // 0.4999999999999999995 becomes 0.500000000000000000 at 18 digits and then rounds to 1.
    const auto obtido = VALOR_DECIMAL(c.decimais, q(c.valor));
    ASSERT_TRUE(obtido.has_value()) << q(c.valor).toStdString();
    EXPECT_EQ(*obtido, q(c.esperado)) << q(c.valor).toStdString() << " with " << c.decimais;
  }
}

TEST(DecimalValue, TextThatIsNotANumberIsAConversionError) {
  // Refused inputs include thousands separators, a second comma, an exponent with no digits, a
  // doubled sign, an inner blank, and digits outside ASCII.
  for (const char16_t *texto : {u"", u"  ", u"-", u".", u"abc", u"12a", u"1.234,50", u"1,2,3",
                                u"1e", u"1e+", u"--1", u"1 2", u"١٢"})
    EXPECT_FALSE(VALOR_DECIMAL(2, q(texto)).has_value()) << q(texto).toStdString();
}

// Binary doubles: what is rounded is the double's 18-significant-digit form, so a
// value stored just below a half rounds down and an exact half rounds away.
TEST(DecimalValue, DoubleRoundsItsEighteenDigitForm) {
  // 1.005 as a double is 1.00499999999999989..., so it gives 1,00, while the text "1.005" gives
  // 1,01. 2^60 has 19 digits; kept to 18 it is 115292150460684698, and scaled back it is ...980.
  struct Caso {
    int decimais;
    double valor;
    const char16_t *esperado;
  } casos[] = {
      {2, 0.0, u"0,00"},
      {2, -0.0, u"0,00"},
      {2, -0.5, u"-0,50"},
      {2, 1234.5, u"1234,50"},
      {2, 0.125, u"0,13"},      // exact half: away from zero (printf would give 0,12)
      {2, -0.125, u"-0,13"},
      {1, 0.25, u"0,3"},
      {2, 2.675, u"2,67"},      // 2.67499999999999982...
      {2, -2.675, u"-2,67"},
      {2, 1.005, u"1,00"},      // 1.00499999999999989...
      {2, 0.005, u"0,01"},      // 0.00500000000000000010...
      {2, -0.005, u"-0,01"},
      {2, -1234567.895, u"-1234567,90"}, // -1234567.89500000002...
      {2, 99999999999999.98, u"99999999999999,98"},
      {2, 123456789012345.67, u"123456789012345,67"},
      {2, 1e14, u"100000000000000,00"},
      {2, 1e20, u"100000000000000000000,00"},
      {2, 1e-20, u"0,00"},
      {2, -1e-20, u"0,00"},
      {3, 0.0005, u"0,001"},
      {0, 1152921504606846976.0, u"1152921504606846980"}, // 2^60: 19 digits, 18 kept
  };
  for (const auto &c : casos) {
    const auto obtido = VALOR_DECIMAL(c.decimais, c.valor);
    ASSERT_TRUE(obtido.has_value()) << c.valor;
    EXPECT_EQ(*obtido, q(c.esperado)) << c.valor;
  }
  // NaN and both infinities yield no value rather than a text.
  EXPECT_FALSE(VALOR_DECIMAL(2, std::numeric_limits<double>::quiet_NaN()).has_value());
  EXPECT_FALSE(VALOR_DECIMAL(2, std::numeric_limits<double>::infinity()).has_value());
  EXPECT_FALSE(VALOR_DECIMAL(2, -std::numeric_limits<double>::infinity()).has_value());
}

// Text and bytes take the exact path, while double and float take the binary one. Integers of any
// width are formatted with zero decimals padded. Null, typed null, empty text, non-numbers and
// dates yield nullopt.
TEST(DecimalValue, ColumnValuesTakeTheExactPathWhenTheyHaveOne) {
  struct Caso {
    QVariant valor;
    std::optional<QString> esperado;
    const char *porque;
  } casos[] = {
      {QVariant(q(u"1.005")), q(u"1,01"), "NUMERIC as text is exact"},
      {QVariant(QByteArray("2.675")), q(u"2,68"), "bytes of a decimal text"},
      {QVariant(1.005), q(u"1,00"), "DOUBLE PRECISION is binary"},
      {QVariant(1.005f), q(u"1,00"), "FLOAT is binary"},
      {QVariant(qlonglong(123456789012345)), q(u"123456789012345,00"), "BIGINT"},
      {QVariant(-5), q(u"-5,00"), "INTEGER"},
      {QVariant(qulonglong(7)), q(u"7,00"), "unsigned"},
      {QVariant(), std::nullopt, "null column"},
      {QVariant(QMetaType(QMetaType::Double)), std::nullopt, "typed null column"},
      {QVariant(QString()), std::nullopt, "empty text"},
      {QVariant(q(u"abc")), std::nullopt, "not a number"},
      {QVariant(QDate(2010, 1, 1)), std::nullopt, "not an amount"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(VALOR_DECIMAL(2, c.valor), c.esperado) << c.porque;
}

TEST(DecimalValue, AmountFieldChain) {
  // value() is called without a check, so each case here must be convertible.
  const auto campo = [](const auto &valor) {
    return FORMATA_TEXTO(16, FORMATA_VALOR(VALOR_DECIMAL(2, valor).value(), 16));
  };
  EXPECT_EQ(campo(0.0), QString(16, u'0'));
  // The minus sign takes the first of the 16 positions. -0.5 becomes "-0,50", and its digits 050
  // are right-aligned behind zeros.
  EXPECT_EQ(campo(-0.5), q(u"-000000000000050"));
  EXPECT_EQ(campo(1234.5), q(u"0000000000123450"));
  EXPECT_EQ(campo(q(u"1234.50")), q(u"0000000000123450"));
  EXPECT_EQ(campo(q(u"-1234.5")), q(u"-000000000123450"));
  EXPECT_EQ(campo(q(u"-0.004")), QString(16, u'0'));
  // 123456789012345,67 has 17 digits. The 16-character field keeps only the last 16, dropping the
  // leading 1. For the negative value the minus takes a position, so two digits are lost.
  EXPECT_EQ(campo(q(u"123456789012345.67")), q(u"2345678901234567"));
  EXPECT_EQ(campo(q(u"-123456789012345.67")), q(u"-345678901234567"));
  // 2.5 to three decimals is "2,500". Without the comma, padded to 10, that gives 0000002500.
  EXPECT_EQ(FORMATA_VALOR(VALOR_DECIMAL(3, q(u"2.5")).value(), 10), q(u"0000002500"));
}
