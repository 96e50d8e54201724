/*
 * Tests the text helpers, the month and version functions, deletion by file mask, and the search
 * filter that turns typed text into a LIKE condition with bound values. Each test calls the
 * function directly with fixed inputs and compares the result to the expected value. The
 * DeleteFiles fixture builds a fresh temporary folder for each test, holding five files, a folder
 * whose name ends in .txt, and a subfolder with one file inside. The deletion counts depend on
 * that exact set.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "formatting/general_functions.h"
#include "formatting/search_filter.h"

using namespace tcerj;

namespace {
// Builds the QString from a UTF-16 literal, so accented and non-BMP characters do not depend on
// how narrow literals are encoded in the source.
QString q(const char16_t *s) { return QString::fromUtf16(s); }
} // namespace

TEST(GeneralFunctions, BlankRightAndRepeat) {
  // Only a null string or plain spaces count as blank. Tab, newline and the non-breaking space
  // make a string non-blank.
  EXPECT_TRUE(EM_BRANCO(QString()));
  EXPECT_TRUE(EM_BRANCO(q(u"   ")));
  EXPECT_FALSE(EM_BRANCO(q(u" \t ")));
  EXPECT_FALSE(EM_BRANCO(q(u"\n")));
  EXPECT_FALSE(EM_BRANCO(q(u"\u00A0")));
  EXPECT_FALSE(EM_BRANCO(q(u"  x ")));

  // DIREITA returns the last n characters. An n at or above the length gives the whole string, and
  // zero or a negative n gives an empty one.
  EXPECT_EQ(DIREITA(q(u"201003"), 2), q(u"03"));
  EXPECT_EQ(DIREITA(q(u"abc"), 3), q(u"abc"));
  EXPECT_EQ(DIREITA(q(u"abc"), 10), q(u"abc"));
  EXPECT_EQ(DIREITA(q(u"abc"), 0), QString());
  EXPECT_EQ(DIREITA(q(u"abc"), -1), QString());
  // The emoji is two UTF-16 units, yet asking for one character returns both, so the count is in
  // code points and a surrogate pair is never split.
  EXPECT_EQ(DIREITA(q(u"a\U0001F600"), 1), q(u"\U0001F600"));

  // A zero or negative count gives an empty string, not an error.
  EXPECT_EQ(REPLICA(3, u'-'), q(u"---"));
  EXPECT_EQ(REPLICA(0, u'x'), QString());
  EXPECT_EQ(REPLICA(-2, u'x'), QString());
  EXPECT_EQ(REPLICA(255, u'0').size(), 255);
}

// These cases cover the Gregorian leap rule: 2012 is divisible by 4 and is leap, 1900 is divisible
// by 100 and is not, and 2000 is divisible by 400 and is. Months 0 and 13 return 0 instead of
// failing.
TEST(GeneralFunctions, LastDayOfMonth) {
  struct Caso {
    int mes, ano, dia;
  } casos[] = {
      {1, 2010, 31}, {2, 2010, 28}, {2, 2012, 29}, {2, 2000, 29}, {2, 1900, 28},
      {4, 2010, 30}, {12, 2010, 31}, {0, 2010, 0}, {13, 2010, 0},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ULTIMO_DIA(c.mes, c.ano), c.dia) << c.mes << "/" << c.ano;
}

TEST(GeneralFunctions, MonthNames) {
  const char16_t *nomes[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",
                             u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                             u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};
  // NOME_MES takes the month as text and accepts a leading zero, so "03" gives Março.
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(NOME_MES(QString::number(m)), q(nomes[m - 1])) << m;
  EXPECT_EQ(NOME_MES(q(u"03")), q(u"Março"));
  // A number outside 1..12 gives an engaged empty string, while text that is not a whole number
  // gives nullopt. Callers can therefore tell "no such month" apart from "not a number".
  EXPECT_EQ(NOME_MES(q(u"0")), QString());
  EXPECT_EQ(NOME_MES(q(u"13")), QString());
  EXPECT_EQ(NOME_MES(q(u"-1")), QString());
  for (const char16_t *texto : {u"", u"abc", u"1.5", u"3x", u"Março"})
    EXPECT_EQ(NOME_MES(q(texto)), std::nullopt) << q(texto).toStdString();
}

// The version must be exactly four dot-separated numbers, with no other text around them.
TEST(GeneralFunctions, ProgramVersionHasFourNumbers) {
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                  .match(VERSAO_PROGRAMA())
                  .hasMatch())
      << VERSAO_PROGRAMA().toStdString();
}

class DeleteFiles : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // .oculto.txt begins with a dot, so it is hidden on Unix. restantes lists hidden entries,
    // which makes its survival visible.
    for (const char *nome : {"AdCont.txt", "Restosap.TXT", "LOG_ERROS.XML", "semextensao", ".oculto.txt"})
      cria(pasta.filePath(QString::fromLatin1(nome)));
    // The folder pasta.txt matches the *.txt mask, so it checks that only ordinary files are
    // deleted.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("pasta.txt")));
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("sub")));
    cria(pasta.filePath(QStringLiteral("sub/Dentro.txt")));
  }
  static void cria(const QString &caminho) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  QStringList restantes() const {
    return QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                        QDir::Name);
  }
  QTemporaryDir pasta;
};

TEST_F(DeleteFiles, DeletesOrdinaryFilesMatchingTheMaskOnly) {
  // The mask matches AdCont.txt and Restosap.TXT, so extensions match without regard to case. The
  // hidden file, the folder and sub/Dentro.txt are kept, so there is no recursion and hidden files
  // are skipped.
  EXPECT_EQ(APAGA_ARQUIVOS(pasta.filePath(QStringLiteral("*.txt"))), 2);
  EXPECT_EQ(restantes(), QStringList({QStringLiteral(".oculto.txt"), QStringLiteral("LOG_ERROS.XML"),
                                      QStringLiteral("pasta.txt"), QStringLiteral("semextensao"),
                                      QStringLiteral("sub")}));
  EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("sub/Dentro.txt"))));
}

TEST_F(DeleteFiles, StarDotStarMatchesNamesWithoutExtension) {
  // Four files go: AdCont.txt, Restosap.TXT, LOG_ERROS.XML and semextensao. This shows that *.*
  // also matches a name with no dot.
  EXPECT_EQ(APAGA_ARQUIVOS(pasta.filePath(QStringLiteral("*.*"))), 4);
  EXPECT_EQ(restantes(), QStringList({QStringLiteral(".oculto.txt"), QStringLiteral("pasta.txt"),
                                      QStringLiteral("sub")}));
}

TEST_F(DeleteFiles, NoMatchAndMissingFolderDeleteNothing) {
  EXPECT_EQ(APAGA_ARQUIVOS(pasta.filePath(QStringLiteral("*.pdf"))), 0);
  EXPECT_EQ(APAGA_ARQUIVOS(pasta.filePath(QStringLiteral("naoexiste/*.txt"))), 0);
  // Seven entries remain: the five files and two folders. The file inside sub is not listed
  // because the listing does not recurse.
  EXPECT_EQ(restantes().size(), 7);
}

// The first piece gets a prefix pattern, X%, and later pieces a contains pattern, %X%. The first
// piece is trimmed but later ones keep their spaces. Only ASCII letters are uppercased, since ã
// stays lowercase. An empty input gives a lone %, and an empty trailing piece gives %%.
TEST(SearchFilter, FirstPieceStartsTheFieldLaterOnesOccurInItUpperCased) {
  struct Caso {
    const char16_t *pesquisa;
    QStringList valores;
  } casos[] = {
      {u"ana;silva", {q(u"ANA%"), q(u"%SILVA%")}},
      {u"ana", {q(u"ANA%")}},
      {u"", {q(u"%")}},
      {u" ana ; silva ", {q(u"ANA%"), q(u"% SILVA %")}},
      {u"a;b;c", {q(u"A%"), q(u"%B%"), q(u"%C%")}},
      {u"joão;", {q(u"JOãO%"), q(u"%%")}},
  };
  for (const auto &c : casos) {
    const LikeFilter f = likeFilter(q(u"NOME"), q(c.pesquisa));
    EXPECT_EQ(f.valores, c.valores) << q(c.pesquisa).toStdString();
    // There is one placeholder per value, and no % reaches the condition, so typed text only ever
    // travels as bound values.
    EXPECT_EQ(f.condicao.count(u'?'), f.valores.size()) << q(c.pesquisa).toStdString();
    // Nothing typed reaches the SQL text.
    EXPECT_FALSE(f.condicao.contains(u'%')) << f.condicao.toStdString();
  }
}

TEST(SearchFilter, SqlFormBindsEscapedPieces) {
  const LikeFilter f = likeFilter(q(u"NOME"), q(u"d'av_i;50%\\x"));
  EXPECT_EQ(f.condicao,
            q(u"(UPPER(NOME) LIKE CAST(? AS VARCHAR(8)) ESCAPE '\\') AND "
              u"(UPPER(NOME) LIKE CAST(? AS VARCHAR(9)) ESCAPE '\\')"));
  EXPECT_EQ(f.valores, QStringList({q(u"D'AV\\_I%"), q(u"%50\\%\\\\X%")}));
  EXPECT_EQ(f.condicao.count(u'?'), f.valores.size());

  const LikeFilter simples = likeFilter(q(u"NOME"), q(u" ana ;silva"));
  EXPECT_EQ(simples.valores, QStringList({q(u"ANA%"), q(u"%SILVA%")}));
}
