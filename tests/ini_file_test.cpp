#include <QFile>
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
  for (const Caso &c : casos)
    EXPECT_EQ(IniFile::lookup(kIni, QString::fromUtf8(c.secao), QString::fromUtf8(c.chave),
                              QStringLiteral("padrão")),
              QString::fromUtf8(c.esperado))
        << c.secao << "/" << c.chave;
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
