#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/data_packet.h"
#include "platform/file_write.h"
#include "platform/ini_file.h"
#include "platform/record_writer.h"
#include "support/faulty_folder.h"

using namespace tcerj;

namespace {

// Mounts of this test stay inside its own process.
[[maybe_unused]] const bool g_namespace = test::mountNamespacePrivate();

const QByteArray kIni = "[KVOR]\r\nANO=2010\r\n[DUVUD]\r\nBLOCO_NOTAS=C:\\windows\\notepad.exe\r\n";
const QByteArray kLog = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA>"
                        "<FIELDS><FIELD attrname=\"SEQ\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA>"
                        "<ROWDATA><ROW SEQ=\"15\"/></ROWDATA></DATAPACKET>\r\n";

QByteArray conteudo(const QString &arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void escreve(const QString &arquivo, const QByteArray &bytes) {
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QStringList arquivosVisiveis(const QString &pasta) {
  return QDir(pasta).entryList(QDir::Files, QDir::Name);
}

} // namespace

// A full disk and a read-only folder: every writer of the program's own files
// leaves the original byte for byte, leaves no temporary behind, and says in
// Portuguese which file, which folder and why.
TEST(FileWrite, AFullOrReadOnlyDiskLeavesEveryFileAsItWasAndSaysWhy) {
  for (const auto tipo : {test::PastaComFalha::Tipo::DiscoCheio, test::PastaComFalha::Tipo::SomenteLeitura}) {
    QTemporaryDir dir;
    const QString pasta = dir.path();
    escreve(pasta + QStringLiteral("/KVOR.INI"), kIni);
    escreve(pasta + QStringLiteral("/LOG_ERROS.XML"), kLog);
    test::PastaComFalha falha(pasta, tipo);
    const std::string caso = falha.motivoEsperado().toStdString() + (falha.real() ? " (mounted)" : " (simulated)");
    const QString nativa = QDir::toNativeSeparators(QDir(pasta).absolutePath());

    QString erro;
    EXPECT_FALSE(IniFile(pasta + QStringLiteral("/KVOR.INI"))
                     .writeString(QStringLiteral("DUVUD"), QStringLiteral("BLOCO_NOTAS"), QStringLiteral("/usr/bin/gedit"), &erro))
        << caso;
    EXPECT_EQ(conteudo(pasta + QStringLiteral("/KVOR.INI")), kIni) << caso;
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo KVOR.INI na pasta ") + nativa))
        << caso << erro.toStdString();
    EXPECT_TRUE(erro.contains(falha.motivoEsperado())) << caso << erro.toStdString();

    DataPacket p;
    p.campos = {{QStringLiteral("SEQ"), QStringLiteral("i4"), 0}};
    p.linhas = {{{QStringLiteral("SEQ"), QStringLiteral("1")}}};
    erro.clear();
    EXPECT_FALSE(writeDataPacket(pasta + QStringLiteral("/LOG_ERROS.XML"), p, &erro)) << caso;
    EXPECT_EQ(conteudo(pasta + QStringLiteral("/LOG_ERROS.XML")), kLog) << caso;
    EXPECT_TRUE(erro.contains(QStringLiteral("LOG_ERROS.XML")) && erro.contains(falha.motivoEsperado()))
        << caso << erro.toStdString();

    // A file that did not exist is not left behind empty.
    EXPECT_FALSE(writeFileWhole(pasta + QStringLiteral("/NOVO.XML"), QByteArray(8192, 'x'), &erro)) << caso;
    EXPECT_EQ(arquivosVisiveis(pasta), (QStringList{QStringLiteral("KVOR.INI"), QStringLiteral("LOG_ERROS.XML")}))
        << caso;

    // A court file: the writer reports that the records did not all arrive.
    RecordWriter w;
    bool ok = w.open(pasta + QStringLiteral("/AdCont.txt"));
    for (int i = 0; ok && i < 2000; ++i)
      ok = w.write(QString(100, QLatin1Char('A')));
    ok = ok && w.close();
    EXPECT_FALSE(ok) << caso;
    EXPECT_TRUE(fileErrorReason(w.errorString()).contains(falha.motivoEsperado()))
        << caso << w.errorString().toStdString();
  }
}

// A nearly full disk takes the first part of a write and refuses the rest
// without an error of its own: the reason is still the full disk, never
// "Erro desconhecido", and nothing is left behind.
TEST(FileWrite, AWriteCutShortNamesTheFullDisk) {
  QTemporaryDir dir;
  const QString pasta = dir.path();
  escreve(pasta + QStringLiteral("/LOG_ERROS.XML"), kLog);
  test::PastaComFalha quase(pasta, test::PastaComFalha::Tipo::QuaseCheio);
  const std::string caso = quase.real() ? "mounted" : "simulated";

  QString motivo;
  {
    RecordWriter w;
    bool ok = w.open(pasta + QStringLiteral("/AdCont.txt"));
    EXPECT_TRUE(ok) << caso;
    qint64 escritos = 0;
    for (int i = 0; ok && i < 2000; ++i, ++escritos)
      ok = w.write(QString(100, QLatin1Char('A')));
    ok = ok && w.close();
    EXPECT_FALSE(ok) << caso;
    if (quase.real())
      EXPECT_GT(escritos, 100) << "the first records fit";
    motivo = fileErrorReason(w.errorString());
  } // given up: its partial file goes
  EXPECT_TRUE(motivo.startsWith(QStringLiteral("não há espaço livre no disco"))) << caso << motivo.toStdString();
  EXPECT_FALSE(motivo.contains(QStringLiteral("desconhecido"), Qt::CaseInsensitive)) << motivo.toStdString();
  EXPECT_FALSE(motivo.contains(QStringLiteral("Unknown"))) << motivo.toStdString();

  QString erro;
  EXPECT_FALSE(writeFileWhole(pasta + QStringLiteral("/LOG_ERROS.XML"), QByteArray(256 * 1024, 'x'), &erro)) << caso;
  EXPECT_TRUE(erro.contains(QStringLiteral("não há espaço livre no disco"))) << caso << erro.toStdString();
  EXPECT_EQ(conteudo(pasta + QStringLiteral("/LOG_ERROS.XML")), kLog) << caso;
  EXPECT_EQ(arquivosVisiveis(pasta), QStringList{QStringLiteral("LOG_ERROS.XML")}) << caso;
}

TEST(FileWrite, TheReasonIsInPortugueseWithTheSystemsOwnWords) {
  struct Caso {
    int codigo;
    const char *significado;
  } casos[] = {{ENOSPC, "não há espaço livre no disco"},
               {EROFS, "a pasta está protegida contra gravação (somente leitura)"},
               {EACCES, "acesso negado"}};
  for (const Caso &c : casos) {
    const QString sistema = QString::fromLocal8Bit(std::strerror(c.codigo));
    const QString motivo = fileErrorReason(sistema);
    EXPECT_TRUE(motivo.startsWith(QString::fromUtf8(c.significado))) << motivo.toStdString();
    EXPECT_TRUE(motivo.endsWith(QLatin1Char('(') + sistema + QLatin1Char(')'))) << motivo.toStdString();
  }
  // A reason we do not know is shown as the system gives it.
  EXPECT_EQ(fileErrorReason(QStringLiteral("Stale file handle x")), QStringLiteral("Stale file handle x"));
  // Qt's word for an error it did not get from the system is no reason.
  EXPECT_EQ(fileErrorReason(QStringLiteral("Unknown error")), QStringLiteral("o sistema não informou o motivo"));
}
