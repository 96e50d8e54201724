#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include "reports/report_formats.h"

using namespace tcerj;

namespace {

struct CasoNumero {
  double valor;
  const char *mascara;
  const char *esperado;
};

class FormatoNumero : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(FormatoNumero, PrintsTheBrazilianWay) {
  const CasoNumero &c = GetParam();
  EXPECT_EQ(formataNumero(c.valor, QString::fromUtf8(c.mascara)).toStdString(), c.esperado)
      << c.valor << " with " << c.mascara;
}

INSTANTIATE_TEST_SUITE_P(
    Mascaras, FormatoNumero,
    ::testing::Values(
        // currency, negative section with its own minus sign
        CasoNumero{1234.56, "$#,0.00;-$#,0.00", "R$ 1.234,56"},
        CasoNumero{-1234.56, "$#,0.00;-$#,0.00", "-R$ 1.234,56"},
        CasoNumero{0, "$#,0.00;-$#,0.00", "R$ 0,00"},
        CasoNumero{0.5, "$#,0.00;-$#,0.00", "R$ 0,50"},
        CasoNumero{1234567.891, "$#,0.00;-$#,0.00", "R$ 1.234.567,89"},
        // a negative that rounds to zero prints as zero, not "-R$ 0,00"
        CasoNumero{-0.004, "$#,0.00;-$#,0.00", "R$ 0,00"},
        // accounting brackets
        CasoNumero{1234.56, "#,0.00;(#,0.00)", "1.234,56"},
        CasoNumero{-1234.56, "#,0.00;(#,0.00)", "(1.234,56)"},
        CasoNumero{-7, "#,0.00;(#,0.00)", "(7,00)"},
        // thousands exactly at the group boundaries
        CasoNumero{999.99, "#,0.00", "999,99"},
        CasoNumero{1000, "#,0.00", "1.000,00"},
        CasoNumero{100000, "#,0.00", "100.000,00"},
        CasoNumero{1000000, "#,0.00", "1.000.000,00"},
        // one section only: the minus goes in front
        CasoNumero{-1234.5, "#,0.00", "-1.234,50"},
        CasoNumero{-3, "$#,0.00", "-R$ 3,00"},
        // rounding half away from zero on the amounts as written
        CasoNumero{1.005, "#,0.00", "1,01"},
        CasoNumero{2.675, "#,0.00", "2,68"},
        CasoNumero{-2.675, "#,0.00;-#,0.00", "-2,68"},
        CasoNumero{0.994, "#,0.00", "0,99"},
        CasoNumero{0.995, "#,0.00", "1,00"},
        // the largest amounts a NUMERIC(15,2) column holds, every digit as stored
        CasoNumero{9999999999999.99, "$#,0.00;-$#,0.00", "R$ 9.999.999.999.999,99"},
        CasoNumero{-9999999999999.99, "#,0.00;(#,0.00)", "(9.999.999.999.999,99)"},
        CasoNumero{1250000000.00, "#,0.00", "1.250.000.000,00"},
        CasoNumero{999999999999.995, "#,0.00", "1.000.000.000.000,00"},
        CasoNumero{9999999999999.0, "#,0", "9.999.999.999.999"},
        // no thousands, whole numbers, optional decimals, zero section
        CasoNumero{1234.5, "0.00", "1234,50"},
        CasoNumero{42, "000", "042"},
        CasoNumero{1234.5, "#,0", "1.235"},
        CasoNumero{1.5, "0.##", "1,5"},
        CasoNumero{2, "0.##", "2"},
        CasoNumero{0, "#,0.00;-#,0.00;\"zero\"", "zero"}));

struct CasoData {
  QDateTime quando;
  const char *mascara;
  const char *esperado;
};

class FormatoData : public ::testing::TestWithParam<CasoData> {};

TEST_P(FormatoData, FollowsTheMask) {
  const CasoData &c = GetParam();
  EXPECT_EQ(formataData(c.quando, QString::fromUtf8(c.mascara)).toStdString(), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Mascaras, FormatoData,
    ::testing::Values(CasoData{QDateTime(QDate(2010, 3, 5), QTime(0, 0)), "dd/mm/yyyy", "05/03/2010"},
                      CasoData{QDateTime(QDate(2010, 12, 31), QTime(0, 0)), "dd/mm/yyyy", "31/12/2010"},
                      CasoData{QDateTime(QDate(2010, 3, 5), QTime(0, 0)), "d/m/yy", "5/3/10"},
                      CasoData{QDateTime(QDate(2008, 2, 29), QTime(0, 0)), "DD/MM/YYYY", "29/02/2008"},
                      CasoData{QDateTime(QDate(2010, 3, 5), QTime(0, 0)), "dd.mm.yyyy", "05.03.2010"},
                      CasoData{QDateTime(QDate(2010, 3, 5), QTime(14, 7, 9)), "dd/mm/yyyy hh:nn:ss",
                               "05/03/2010 14:07:09"},
                      CasoData{QDateTime(QDate(2010, 3, 5), QTime(0, 0)), "mmmm \"de\" yyyy",
                               "março de 2010"}));

TEST(FormatoCampo, ChoosesTheFormatByValueAndMask) {
  // Dates print dd/mm/yyyy even without a mask; timestamps lose their time.
  EXPECT_EQ(formataCampo(QDate(2010, 1, 2)), QStringLiteral("02/01/2010"));
  EXPECT_EQ(formataCampo(QDateTime(QDate(2010, 1, 2), QTime(10, 30))), QStringLiteral("02/01/2010"));
  // Amounts that the driver hands over as text still take the number mask.
  EXPECT_EQ(formataCampo(QStringLiteral("1234.5"), kFormatoMoeda), QStringLiteral("R$ 1.234,50"));
  EXPECT_EQ(formataCampo(-1234.5, kFormatoValor), QStringLiteral("(1.234,50)"));
  EXPECT_EQ(formataCampo(qlonglong(1500), kFormatoValor), QStringLiteral("1.500,00"));
  // Null prints empty, never "0,00" or a bogus date.
  EXPECT_EQ(formataCampo(QVariant(), kFormatoMoeda), QString());
  EXPECT_EQ(formataCampo(QVariant(QMetaType(QMetaType::Double)), kFormatoMoeda), QString());
  EXPECT_EQ(formataData(QDate()), QString());
  // Text that is not a number is printed as it is.
  EXPECT_EQ(formataCampo(QStringLiteral("ABC"), kFormatoValor), QStringLiteral("ABC"));
}

} // namespace
