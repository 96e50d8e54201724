#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/cp1252.h"
#include "platform/data_packet.h"

using namespace tcerj;

namespace {

DataPacket exemplo() {
  DataPacket p;
  p.campos = {{QStringLiteral("CODIGO"), QStringLiteral("string"), 20},
              {QStringLiteral("SEQ"), QStringLiteral("i4"), 0},
              {QStringLiteral("DESCRICAO"), QStringLiteral("string"), 80}};
  p.linhas.append({{QStringLiteral("CODIGO"), QStringLiteral("001")},
                   {QStringLiteral("SEQ"), QStringLiteral("7")},
                   {QStringLiteral("DESCRICAO"),
                    QStringLiteral("<a> & 'b' \"c\"\r\nlinha\tfim \\ Ação")}});
  // A row without a value for SEQ: the attribute is left out.
  p.linhas.append({{QStringLiteral("CODIGO"), QStringLiteral("002")},
                   {QStringLiteral("DESCRICAO"), QString()}});
  return p;
}

} // namespace

TEST(DataPacket, WritesTheDescribedEscapesAndReadsThemBack) {
  const QByteArray xml = serializeDataPacket(exemplo());
  EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>"));
  EXPECT_TRUE(xml.contains("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                           "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"20\"/>"
                           "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>"));
  EXPECT_TRUE(xml.contains("DESCRICAO=\"&lt;a&gt; &amp; &apos;b&apos; &quot;c&quot;"
                           "&#013;&#010;linha&#009;fim &#092; Ação\""));
  EXPECT_TRUE(xml.contains("<ROW CODIGO=\"002\" DESCRICAO=\"\"/>"));

  DataPacket lido;
  QString erro;
  ASSERT_TRUE(parseDataPacket(xml, &lido, &erro)) << erro.toStdString();
  ASSERT_EQ(lido.campos.size(), 3);
  EXPECT_EQ(lido.campos[0].largura, 20);
  EXPECT_EQ(lido.campos[1].tipo, QStringLiteral("i4"));
  EXPECT_EQ(lido.linhas, exemplo().linhas);
  EXPECT_FALSE(lido.linhas[1].contains(QStringLiteral("SEQ")));
}

TEST(DataPacket, ReadsBothDeclarationsAndEveryReference) {
  const char *corpo = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                      "<FIELD attrname=\"T\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS>"
                      "<PARAMS LCID=\"1046\"/></METADATA><ROWDATA>"
                      "<ROW T=\"&#65;&#x42;&#092;&#13;&#10;&#9;&apos;\"/></ROWDATA></DATAPACKET>";
  for (const char *declaracao : {"<?xml version=\"1.0\" standalone=\"yes\"?>",
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"}) {
    DataPacket p;
    ASSERT_TRUE(parseDataPacket(QByteArray(declaracao) + corpo, &p)) << declaracao;
    ASSERT_EQ(p.linhas.size(), 1);
    EXPECT_EQ(p.linhas[0].value(QStringLiteral("T")), QStringLiteral("AB\\\r\n\t'"));
  }
}

TEST(DataPacket, AcceptsCodePage1252WithoutDeclaredEncoding) {
  const QByteArray xml = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\">"
                         "<METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"string\" WIDTH=\"9\"/>"
                         "</FIELDS></METADATA><ROWDATA><ROW D=\"" + paraCp1252(QStringLiteral("RECEITA CORRENTE ÇÃ")) +
                         "\"/></ROWDATA></DATAPACKET>";
  DataPacket p;
  QString erro;
  ASSERT_TRUE(parseDataPacket(xml, &p, &erro)) << erro.toStdString();
  EXPECT_EQ(p.linhas[0].value(QStringLiteral("D")), QStringLiteral("RECEITA CORRENTE ÇÃ"));
}

TEST(DataPacket, RejectsMalformedAndForeignFiles) {
  DataPacket p;
  QString erro;
  EXPECT_FALSE(parseDataPacket("<DATAPACKET><ROWDATA><ROW A=\"1\"></ROWDATA>", &p, &erro));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_FALSE(parseDataPacket("<?xml version=\"1.0\"?><html/>", &p, &erro));
  EXPECT_FALSE(parseDataPacket("", &p, &erro));
  EXPECT_FALSE(readDataPacket(QStringLiteral("/nao/existe.xml"), &p, &erro));
}

TEST(DataPacket, FileRoundTrip) {
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
  ASSERT_TRUE(writeDataPacket(arquivo, exemplo()));
  DataPacket lido;
  ASSERT_TRUE(readDataPacket(arquivo, &lido));
  EXPECT_EQ(lido.linhas, exemplo().linhas);
}
