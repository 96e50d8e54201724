/*
 * Tests RecordWriter, which writes fixed-width records to a text file in code page 1252 and ends
 * each with CR LF. Each test opens a writer on a file in a fresh temporary folder, writes records,
 * then reads the bytes back through conteudo. The records go to a file beside the target, named
 * with kSufixoParcial, and only close puts them under the target's name; an error or discard
 * leaves the earlier file as it was. A width set with setRecordWidth makes write refuse records of
 * any other length, and refused records are not counted by lineCount.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

#include "formatting/field_rules.h"
#include "formatting/record_fields.h"
#include "platform/record_writer.h"

using namespace tcerj;

namespace {

QString q(const char16_t *s) { return QString::fromUtf16(s); }

class RecordWriterFile : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
  QString caminho(const char *nome = "AdCont.txt") const {
    return pasta.filePath(QString::fromLatin1(nome));
  }
  QByteArray conteudo(const char *nome = "AdCont.txt") const {
    QFile f(caminho(nome));
    // A missing file reads as "<missing>", so it fails any comparison with expected bytes, even an
    // empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir pasta;
};

} // namespace

TEST_F(RecordWriterFile, WritesCodePage1252WithCrLfAfterEveryRecord) {
  // A record as a layout builds it: code, free text kept with its accents, a
  // character 1252 cannot hold, a euro sign, an amount, a date and a filler.
  const auto registro = [](const QString &codigo, const QString &nome, const QString &valor) {
    return fitFields({{4, FORMATA_NUMERO(codigo, 4)},
                      {8, nome},
                      {16, FORMATA_VALOR(valor, 16)},
                      {8, FORMATA_DATA(QDate(2010, 3, 5))},
                      {2, QString()}});
  };
  RecordWriter w;
  ASSERT_TRUE(w.open(caminho()));
  // 38 is the sum of the field widths 4 + 8 + 16 + 8 + 2.
  w.setRecordWidth(38);
  ASSERT_TRUE(w.write(registro(q(u"42"), q(u"Ação €☃\U0001F600x"), q(u"-1234,50"))));
  ASSERT_TRUE(w.write(registro(q(u"1.234-5"), q(u"SÃO JOSÉ DO VALE"), q(u"0,00"))));
  EXPECT_EQ(w.lineCount(), 2);
  ASSERT_TRUE(w.close());

  // The name is cut at 8 UTF-16 units, "Ação €", the snowman and the first half of the emoji, so
  // both of those become "?". The literal is split between the two "?" so they cannot join the "-"
  // after them as a trigraph. The amount -1234,50 gives "-" and 15 digits.
  const QByteArray esperado = QByteArray("  42A\xE7\xE3o \x80?" "?-00000000012345005032010  \r\n"
                                         "1234S\xC3O JOS\xC9" "000000000000000005032010  \r\n");
  EXPECT_EQ(conteudo(), esperado);
  EXPECT_EQ(w.lineCount(), 2);
}

TEST_F(RecordWriterFile, RefusesARecordOfTheWrongWidth) {
  RecordWriter w;
  ASSERT_TRUE(w.open(caminho()));
  w.setRecordWidth(5);
  EXPECT_TRUE(w.write(q(u"abcde")));
  EXPECT_FALSE(w.write(q(u"abcdef")));
  EXPECT_FALSE(w.errorString().isEmpty());
  // A record shorter than the width is refused too.
  EXPECT_FALSE(w.write(q(u"abcd")));
  // The emoji is two UTF-16 units but counts as one character, so this 6-unit string has width 5.
  EXPECT_TRUE(w.write(q(u"\U0001F600bcde"))); // one character, one byte
  // Only the two accepted records are counted.
  EXPECT_EQ(w.lineCount(), 2);
  w.close();
  EXPECT_EQ(conteudo(), QByteArray("abcde\r\n?bcde\r\n"));
}

// A file the run did not finish never takes the court file's name: the one
// there stays exactly as it was (or absent), and nothing is left beside it.
TEST_F(RecordWriterFile, AFileNotFinishedLeavesTheCourtFileAsItWas) {
  const QByteArray anterior("fevereiro 1\r\nfevereiro 2\r\n");
  const auto escreveAnterior = [&] {
    QFile f(caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(anterior);
  };
  const auto parcial = [&] { return QFile::exists(caminho() + RecordWriter::kSufixoParcial); };
  struct Caso {
    const char *nome;
    bool havia; // a file of an earlier run was there
    std::function<void(RecordWriter &)> fim;
  } casos[] = {
      {"an error unwinds the run", true, [](RecordWriter &) { throw std::runtime_error("next row"); }},
      {"given up (a cancel)", true, [](RecordWriter &w) { w.discard(); }},
      {"given up with no earlier file", false, [](RecordWriter &w) { w.discard(); }},
  };
  for (const Caso &c : casos) {
    QFile::remove(caminho());
    if (c.havia)
      escreveAnterior();
    // The thrown error leaves the block through the writer's destructor, which is what must clean
    // up the partial file.
    try {
      RecordWriter w;
      ASSERT_TRUE(w.open(caminho()));
      ASSERT_TRUE(w.write(q(u"marco 1")));
      ASSERT_TRUE(w.flush());
      // After flush the records sit in the partial file, not under the court file's name.
      EXPECT_TRUE(parcial()) << c.nome;
      EXPECT_EQ(QFile::exists(caminho()) ? conteudo() : QByteArray(), c.havia ? anterior : QByteArray())
          << c.nome << ": the court file is untouched while the records are written";
      c.fim(w);
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(QFile::exists(caminho()), c.havia) << c.nome;
    if (c.havia)
      EXPECT_EQ(conteudo(), anterior) << c.nome;
    EXPECT_FALSE(parcial()) << c.nome;
  }

  // Closed, the new records take the court file's place whole.
  escreveAnterior();
  RecordWriter w;
  ASSERT_TRUE(w.open(caminho()));
  ASSERT_TRUE(w.write(q(u"marco 1")));
  ASSERT_TRUE(w.close());
  EXPECT_EQ(conteudo(), QByteArray("marco 1\r\n"));
  EXPECT_FALSE(parcial());
}

TEST_F(RecordWriterFile, ManyRecordsBeyondTheBufferAllArrive) {
  const int linhas = 20000;
  {
    RecordWriter w;
    ASSERT_TRUE(w.open(caminho()));
    w.setRecordWidth(10);
    for (int i = 0; i < linhas; ++i)
      ASSERT_TRUE(w.write(PREENCHE_ZEROS(QString::number(i), 10)));
    EXPECT_EQ(w.lineCount(), linhas);
    ASSERT_TRUE(w.close());
  }
  const QByteArray bytes = conteudo();
  // Each record is 10 digits and CR LF, so 12 bytes.
  ASSERT_EQ(bytes.size(), linhas * 12);
  EXPECT_EQ(bytes.left(12), QByteArray("0000000000\r\n"));
  EXPECT_EQ(bytes.right(12), QByteArray("0000019999\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), linhas);
}

TEST_F(RecordWriterFile, OpenEmptiesAnExistingFileAndRestartsTheCount) {
  {
    QFile f(caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old contents of a previous month\r\n");
  }
  RecordWriter w;
  ASSERT_TRUE(w.open(caminho()));
  ASSERT_TRUE(w.write(q(u"novo")));
  // Opening a second file closes the first under its own name, which is why AdCont.txt still holds
  // "novo".
  ASSERT_TRUE(w.open(caminho("Outro.txt")));
  EXPECT_EQ(w.lineCount(), 0);
  ASSERT_TRUE(w.write(q(u"outro")));
  w.close();
  EXPECT_EQ(conteudo(), QByteArray("novo\r\n"));
  EXPECT_EQ(conteudo("Outro.txt"), QByteArray("outro\r\n"));
}

TEST_F(RecordWriterFile, ReportsFilesItCannotWrite) {
  RecordWriter w;
  // Writing before any open fails and sets an error.
  EXPECT_FALSE(w.write(q(u"sem arquivo")));
  EXPECT_FALSE(w.errorString().isEmpty());
  // The folder does not exist, so open fails.
  EXPECT_FALSE(w.open(pasta.filePath(QStringLiteral("naoexiste/AdCont.txt"))));
  EXPECT_FALSE(w.isOpen());
  EXPECT_FALSE(w.errorString().isEmpty());
  EXPECT_FALSE(w.write(q(u"x")));
  EXPECT_EQ(w.lineCount(), 0);
}

// With no records, close leaves a file of zero bytes.
TEST_F(RecordWriterFile, AnEmptyFileHasNoLineEnd) {
  RecordWriter w;
  ASSERT_TRUE(w.open(caminho()));
  ASSERT_TRUE(w.close());
  EXPECT_EQ(conteudo(), QByteArray());
}
