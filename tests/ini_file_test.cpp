#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/cp1252.h"
#include "platform/ini_file.h"

using namespace tcerj;

namespace {

const QByteArray kIni =
    "; configuração do sistema\r\n"
    "[Kvor]\r\n"
    "  ANO = 2010  \r\n"
    "Caminho_Base_Dados=\"C:\\KVOR_8\\\"\r\n"
    "Vazio=\r\n"
    "\r\n"
    "[DUVUD]\r\n"
    "BLOCO_NOTAS=C:\\windows\\notepad.exe\r\n"
    "NOME=Jos\xe9\r\n"
    "\r\n"
    "[kvor]\r\n"
    "ANO=1999\r\n";

} // namespace

TEST(IniFile, ReadsWithWindowsProfileSemantics) {
  struct Caso {
    const char *secao, *chave, *esperado;
  } casos[] = {
      {"KVOR", "ano", "2010"},                       // case-insensitive, trimmed, first section wins
      {"kvor", "caminho_base_dados", "C:\\KVOR_8\\"}, // surrounding quotes dropped
      {"KVOR", "Vazio", ""},
      {"KVOR", "Ausente", "padrão"},
      {"OUTRA", "ANO", "padrão"},
      {"DUVUD", "NOME", "José"},                     // code page 1252 text
      {"DUVUD", "bloco_notas", "C:\\windows\\notepad.exe"},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("KVOR.INI"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kIni);
  }
  // On the bytes, and from the file (its reading indexes the sections).
  for (const Caso &c : casos) {
    EXPECT_EQ(IniFile::lookup(kIni, QString::fromUtf8(c.secao), QString::fromUtf8(c.chave),
                              QStringLiteral("padrão")),
              QString::fromUtf8(c.esperado))
        << c.secao << "/" << c.chave;
    EXPECT_EQ(IniFile(path).readString(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave),
                                       QStringLiteral("padrão")),
              QString::fromUtf8(c.esperado))
        << c.secao << "/" << c.chave;
  }

  // Headings with blanks before them (a no-break space too), line ends of
  // every kind, a repeated key, a heading that repeats a section.
  const QByteArray dificil = "\xa0 [A] coment\xe1rio\rK=1\nK=2\r\n\t[B\r\nk = 3\r\n[ a ]\r\nK=4\r\nZ=5";
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dificil);
  }
  const char *pares[][3] = {{"A", "K", "1"}, {"a", "Z", "-"}, {"B", "K", "3"}, {"b", "k", "3"}, {"C", "K", "-"}};
  for (const auto &par : pares) {
    const QString secao = QString::fromLatin1(par[0]), chave = QString::fromLatin1(par[1]);
    EXPECT_EQ(IniFile::lookup(dificil, secao, chave, QStringLiteral("-")), QString::fromLatin1(par[2])) << par[0];
    EXPECT_EQ(IniFile(path).readString(secao, chave, QStringLiteral("-")), QString::fromLatin1(par[2])) << par[0];
  }
  EXPECT_TRUE(IniFile(path).hasSection(QStringLiteral("b")));
  EXPECT_TRUE(IniFile::containsSection(dificil, QStringLiteral("A")));
}

TEST(IniFile, WritingAKeyChangesOnlyItsLine) {
  // Existing key: only the value bytes change, the key's spelling stays.
  QByteArray esperado = kIni;
  esperado.replace("BLOCO_NOTAS=C:\\windows\\notepad.exe", "BLOCO_NOTAS=/usr/bin/gedit");
  EXPECT_EQ(IniFile::withKey(kIni, QStringLiteral("duvud"), QStringLiteral("Bloco_Notas"),
                             QStringLiteral("/usr/bin/gedit")),
            esperado);

  // New key in an existing section: inserted after its last line, CR LF kept.
  esperado = kIni;
  esperado.replace("NOME=Jos\xe9\r\n", "NOME=Jos\xe9\r\nASSINA=Ana \xc7\r\n");
  EXPECT_EQ(IniFile::withKey(kIni, QStringLiteral("DUVUD"), QStringLiteral("ASSINA"),
                             QStringLiteral("Ana Ç")),
            esperado);

  // New section: appended at the end.
  EXPECT_EQ(IniFile::withKey(kIni, QStringLiteral("PCERJ"), QStringLiteral("MES"), QStringLiteral("03")),
            kIni + "[PCERJ]\r\nMES=03\r\n");

  // A file without a final line break and with LF lines keeps its style.
  EXPECT_EQ(IniFile::withKey("[A]\nX=1", QStringLiteral("A"), QStringLiteral("Y"), QStringLiteral("2")),
            QByteArray("[A]\nX=1\nY=2\n"));
  EXPECT_EQ(IniFile::withKey({}, QStringLiteral("A"), QStringLiteral("Y"), QStringLiteral("2")),
            QByteArray("[A]\r\nY=2\r\n"));
}

TEST(IniFile, FileReadAndWritePreserveEveryOtherByte) {
  QTemporaryDir dir;
  const IniFile ini(dir.filePath(QStringLiteral("KVOR.INI")));
  EXPECT_EQ(ini.readString(QStringLiteral("KVOR"), QStringLiteral("ANO"), QStringLiteral("x")),
            QStringLiteral("x")); // missing file gives the default
  {
    QFile f(ini.path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kIni);
  }
  ASSERT_TRUE(ini.writeString(QStringLiteral("DUVUD"), QStringLiteral("NOME"), QStringLiteral("Maria")));
  QFile f(ini.path());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray esperado = kIni;
  esperado.replace("NOME=Jos\xe9", "NOME=Maria");
  EXPECT_EQ(f.readAll(), esperado);
  EXPECT_EQ(ini.readString(QStringLiteral("duvud"), QStringLiteral("nome")), QStringLiteral("Maria"));

  // Writing to a file that does not exist yet creates it.
  const IniFile novo(dir.filePath(QStringLiteral("TCERJPARAM.INI")));
  ASSERT_TRUE(novo.writeString(QStringLiteral("PCERJ"), QStringLiteral("MES"), QStringLiteral("03")));
  EXPECT_EQ(novo.readString(QStringLiteral("PCERJ"), QStringLiteral("MES")), QStringLiteral("03"));
}

// A value is one line whatever it holds: a line break cannot add a key or a
// section, and what the reader would trim or unquote comes back as given.
TEST(IniFile, AValueIsOneLineAndReadsBackAsWritten) {
  struct Caso {
    QString valor, lido;
  } casos[] = {
      {QStringLiteral("FULANO\n[DUVUD]\nPNLERRO=abc"), QStringLiteral("FULANO [DUVUD] PNLERRO=abc")},
      {QStringLiteral("A\r\nB=1\rC"), QStringLiteral("A  B=1 C")},
      {QString::fromUtf8("nul\0aqui", 8), QStringLiteral("nul aqui")},
      {QStringLiteral("\x07toque"), QStringLiteral(" toque")},
      {QStringLiteral("tab\tDEL\x7f" "fim"), QStringLiteral("tab DEL fim")},
      {QStringLiteral("  recuado  "), QStringLiteral("  recuado  ")},
      {QStringLiteral("\"entre aspas\""), QStringLiteral("\"entre aspas\"")},
      {QStringLiteral("'x'"), QStringLiteral("'x'")},
      {QStringLiteral("\"meia"), QStringLiteral("\"meia")},
      {QStringLiteral("C:\\Arquivos\\"), QStringLiteral("C:\\Arquivos\\")},
      {QStringLiteral("fim\xa0"), QStringLiteral("fim\xa0")},
      {QStringLiteral("ação → ok"), QStringLiteral("ação ? ok")}, // code page 1252 has no arrow
  };
  for (const Caso &c : casos) {
    for (const QByteArray &antes : {kIni, QByteArray()}) {
      const QByteArray depois = IniFile::withKey(antes, QStringLiteral("PCERJ"), QStringLiteral("NOME"), c.valor);
      EXPECT_EQ(IniFile::lookup(depois, QStringLiteral("PCERJ"), QStringLiteral("NOME")), c.lido)
          << c.valor.toStdString();
      // Two lines more: the new section and its key, nothing else.
      EXPECT_EQ(depois.count('\n'), antes.count('\n') + 2) << c.valor.toStdString();
      EXPECT_EQ(IniFile::lookup(depois, QStringLiteral("DUVUD"), QStringLiteral("PNLERRO"), QStringLiteral("-")),
                QStringLiteral("-"));
      EXPECT_EQ(IniFile::lookup(depois, QStringLiteral("DUVUD"), QStringLiteral("NOME")),
                IniFile::lookup(antes, QStringLiteral("DUVUD"), QStringLiteral("NOME")));
    }
  }
}

TEST(IniFile, NamesThatCannotBeOneKeyAreRefusedAndTheFileStaysAsItWas) {
  QTemporaryDir dir;
  const IniFile ini(dir.filePath(QStringLiteral("KVOR.INI")));
  {
    QFile f(ini.path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kIni);
  }
  const std::pair<QString, QString> recusados[] = {
      {QStringLiteral("DUVUD"), QStringLiteral("A\nB")},
      {QStringLiteral("DUVUD"), QStringLiteral("A=B")},
      {QStringLiteral("DUVUD"), QStringLiteral("[KVOR]")},
      {QStringLiteral("DUVUD"), QStringLiteral(";nota")},
      {QStringLiteral("DUVUD"), QStringLiteral(" A")},
      {QStringLiteral("DUVUD"), QString()},
      {QStringLiteral("DU]VUD"), QStringLiteral("A")},
      {QStringLiteral("DUVUD\r\n[KVOR"), QStringLiteral("ANO")},
      {QString(), QStringLiteral("A")},
      {QStringLiteral("DUVUD"), QStringLiteral("CHAVE→")}, // code page 1252 has no arrow: never found again
  };
  for (const auto &[secao, chave] : recusados) {
    QString erro;
    EXPECT_FALSE(ini.writeString(secao, chave, QStringLiteral("1"), &erro)) << secao.toStdString() << "/" << chave.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("inválido"))) << erro.toStdString();
    QFile f(ini.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kIni);
  }
  // Several keys go in one write.
  ASSERT_TRUE(ini.writeStrings(QStringLiteral("PCERJ"), {{QStringLiteral("NOME"), QStringLiteral("Ana")},
                                                         {QStringLiteral("CPF"), QStringLiteral("1")}}));
  EXPECT_EQ(ini.readString(QStringLiteral("PCERJ"), QStringLiteral("CPF")), QStringLiteral("1"));
  EXPECT_FALSE(ini.writeStrings(QStringLiteral("PCERJ"), {{QStringLiteral("NOME"), QStringLiteral("Bia")},
                                                          {QStringLiteral("C=P"), QStringLiteral("2")}}));
  EXPECT_EQ(ini.readString(QStringLiteral("PCERJ"), QStringLiteral("NOME")), QStringLiteral("Ana"));
}

TEST(IniFile, RemovingKeysDropsTheirLinesOnly) {
  const QByteArray ini =
      "[DUVUD]\r\n"
      "CONT_RESP=Ana\r\n"
      "BLOCO_NOTAS=C:\\windows\\notepad.exe\r\n"
      "; CONT_CARGO=comentário\r\n"
      "cont_cargo = Contadora\r\n"
      "CONT_RESP=repetida\r\n"
      "\r\n"
      "[OUTRA]\r\n"
      "CONT_RESP=de outra seção\r\n"
      "[duvud]\r\n"
      "CONT_RESP=segunda seção do mesmo nome\r\n"
      "CONT_MATRI=12";
  const QByteArray esperado =
      "[DUVUD]\r\n"
      "BLOCO_NOTAS=C:\\windows\\notepad.exe\r\n"
      "; CONT_CARGO=comentário\r\n"
      "\r\n"
      "[OUTRA]\r\n"
      "CONT_RESP=de outra seção\r\n"
      "[duvud]\r\n"
      "CONT_RESP=segunda seção do mesmo nome\r\n"
      "CONT_MATRI=12";
  const QStringList chaves = {QStringLiteral("CONT_RESP"), QStringLiteral("CONT_CARGO"),
                              QStringLiteral("CONT_MATRI")};
  EXPECT_EQ(IniFile::withoutKeys(ini, QStringLiteral("Duvud"), chaves), esperado);
  // The key Windows would read next is gone too: the section reads empty.
  EXPECT_EQ(IniFile::lookup(IniFile::withoutKeys(ini, QStringLiteral("DUVUD"), chaves),
                            QStringLiteral("DUVUD"), QStringLiteral("CONT_RESP")),
            QString());
  // The last line of a file, without a line break.
  EXPECT_EQ(IniFile::withoutKeys("[A]\nX=1\nY=2", QStringLiteral("A"), {QStringLiteral("Y")}),
            QByteArray("[A]\nX=1\n"));
  EXPECT_TRUE(IniFile::containsSection(ini, QStringLiteral("outra")));
  EXPECT_FALSE(IniFile::containsSection(ini, QStringLiteral("PCERJ")));

  QTemporaryDir dir;
  const IniFile arquivo(dir.filePath(QStringLiteral("KVOR.INI")));
  EXPECT_TRUE(arquivo.removeKeys(QStringLiteral("DUVUD"), chaves)); // no file: nothing to do
  EXPECT_FALSE(QFile::exists(arquivo.path()));
  EXPECT_FALSE(arquivo.hasSection(QStringLiteral("DUVUD")));
  {
    QFile f(arquivo.path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ini);
  }
  EXPECT_TRUE(arquivo.hasSection(QStringLiteral("DUVUD")));
  ASSERT_TRUE(arquivo.removeKeys(QStringLiteral("DUVUD"), chaves));
  QFile f(arquivo.path());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), esperado);
}

namespace {

// Gives the file a modification time in the past, as a file that nobody
// touched for a while has: only such a file is kept between calls.
void envelhece(const QString &caminho, int segundos = 3600) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-segundos), QFileDevice::FileModificationTime));
}

void grava(const QString &caminho, const QByteArray &conteudo) {
  QFile f(caminho); // in place, as another program would
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(conteudo), conteudo.size());
}

} // namespace

// Every key of every section, from any number of IniFile objects, costs one
// reading of the file while it stays the same; any change is seen at the
// next call, even one that keeps the size and puts the old time back.
TEST(IniFile, AFileIsReadOnceWhileItStaysTheSame) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("KVOR.INI"));
  grava(path, kIni);
  envelhece(path);
  const qint64 antes = IniFile::readsFromDisk(path);
  for (int i = 0; i < 50; ++i) {
    const IniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("KVOR"), QStringLiteral("ano")), QStringLiteral("2010"));
    EXPECT_EQ(ini.readString(QStringLiteral("duvud"), QStringLiteral("NOME")), QString::fromUtf8("José"));
    EXPECT_EQ(ini.readString(QStringLiteral("DUVUD"), QStringLiteral("FALTA"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(ini.readString(QStringLiteral("NENHUMA"), QStringLiteral("ANO"), QStringLiteral("y")), QStringLiteral("y"));
    EXPECT_TRUE(ini.hasSection(QStringLiteral("Duvud")));
    EXPECT_EQ(ini.readAll(), kIni);
  }
  EXPECT_EQ(IniFile::readsFromDisk(path) - antes, 1);

  // Another program changes a value in place: same size, and the old time put
  // back. The change time still moves (past the clock tick of the reading).
  const QFileInfo info(path);
  const QDateTime hora = info.lastModified();
  QThread::msleep(20);
  QByteArray mudado = kIni;
  mudado.replace("ANO = 2010", "ANO = 2011");
  grava(path, mudado);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(hora, QFileDevice::FileModificationTime));
  }
  EXPECT_EQ(IniFile(path).readString(QStringLiteral("KVOR"), QStringLiteral("ANO")), QStringLiteral("2011"));
  EXPECT_EQ(IniFile(path).readString(QStringLiteral("KVOR"), QStringLiteral("ANO")), QStringLiteral("2011"));
  EXPECT_EQ(IniFile::readsFromDisk(path) - antes, 2);

  // Our own write: the next call reads the new file, once it is old enough once.
  ASSERT_TRUE(IniFile(path).writeString(QStringLiteral("KVOR"), QStringLiteral("ANO"), QStringLiteral("2012")));
  envelhece(path);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("KVOR"), QStringLiteral("ANO")), QStringLiteral("2012"));
  EXPECT_EQ(IniFile::readsFromDisk(path) - antes, 3);

  // A file changed a moment ago may change again within the same time stamp:
  // it is read on every call until it is older.
  grava(path, kIni);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("KVOR"), QStringLiteral("ANO")), QStringLiteral("2010"));
  EXPECT_EQ(IniFile::readsFromDisk(path) - antes, 6);

  // Gone: the default, nothing kept.
  QFile::remove(path);
  EXPECT_EQ(IniFile(path).readString(QStringLiteral("KVOR"), QStringLiteral("ANO"), QStringLiteral("-")), QStringLiteral("-"));
  EXPECT_FALSE(IniFile(path).hasSection(QStringLiteral("KVOR")));
  EXPECT_EQ(IniFile(path).readAll(), QByteArray());
}
