/*
 * Tests the XML data-packet format. serializeDataPacket writes a packet's fields and rows, and
 * parseDataPacket and readDataPacket read them back. writeDataPacket, invalidFieldNames and
 * MemTable::defineCampos refuse column names the format cannot carry. The round trips compare the
 * parsed rows with a fresh exemplo() packet, so a change to escaping, to how absent and empty
 * values are kept, or to what unwritable characters become shows up as a row mismatch. The
 * expected bytes are matched literally, so attribute order and entity spelling are part of what is
 * checked.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/cp1252.h"
#include "data/data_packet.h"
#include "data/mem_table.h"

#include <QFile>

using namespace tcerj;

namespace {

// Builds the shared sample: three fields, one with width 0, and two rows. The first row has every
// character that needs escaping, and the second row has an empty DESCRICAO and no SEQ. It is
// rebuilt on each call, so the tests can compare parsed rows against an untouched copy.
DataPacket exemplo() {
  DataPacket p;
  // SEQ has width 0, and the test expects its FIELD element to be written with no WIDTH attribute
  // at all.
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
  // The five markup characters come out as named entities. CR, LF, tab and backslash come out as
  // three-digit decimal references (&#013; &#010; &#009; &#092;). The accented letters stay
  // literal.
  EXPECT_TRUE(xml.contains("DESCRICAO=\"&lt;a&gt; &amp; &apos;b&apos; &quot;c&quot;"
                           "&#013;&#010;linha&#009;fim &#092; Ação\""));
  // The empty DESCRICAO is still written as an empty attribute, while the absent SEQ writes
  // nothing. This is how the reader can tell the two cases apart.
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

// The body mixes decimal and hexadecimal references, with and without leading zeros, plus a named
// &apos;. For example, &#65;&#x42; must read as "AB". The PARAMS element must not stop the read.
TEST(DataPacket, ReadsBothDeclarationsAndEveryReference) {
  const char *corpo = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                      "<FIELD attrname=\"T\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS>"
                      "<PARAMS LCID=\"1046\"/></METADATA><ROWDATA>"
                      "<ROW T=\"&#65;&#x42;&#092;&#13;&#10;&#9;&apos;\"/></ROWDATA></DATAPACKET>";
  // The body is read once with each prolog: one without an encoding declaration, as the serializer
  // writes it, and one declaring UTF-8.
  for (const char *declaracao : {"<?xml version=\"1.0\" standalone=\"yes\"?>",
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"}) {
    DataPacket p;
    ASSERT_TRUE(parseDataPacket(QByteArray(declaracao) + corpo, &p)) << declaracao;
    ASSERT_EQ(p.linhas.size(), 1);
    EXPECT_EQ(p.linhas[0].value(QStringLiteral("T")), QStringLiteral("AB\\\r\n\t'"));
  }
}

// The value is given as code page 1252 bytes under a prolog that names no encoding. The parser
// must still decode it to the same accented text.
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
  // The first input has an unclosed ROW. This is the only case where the error text is also
  // checked, and it must be filled in.
  EXPECT_FALSE(parseDataPacket("<DATAPACKET><ROWDATA><ROW A=\"1\"></ROWDATA>", &p, &erro));
  EXPECT_FALSE(erro.isEmpty());
  // A well-formed document whose root is not DATAPACKET is refused, as is empty input and a path
  // that does not exist.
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

// What XML 1.0 cannot carry, not even as a reference, is written as "?": the
// file stays one that its own reader (and any other) takes.
TEST(DataPacket, CharactersXmlCannotCarryAreWrittenAsQuestionMarks) {
  // A lone high surrogate. 0xDC00 below is a lone low surrogate, and 0xFFFE and 0xFFFF are
  // noncharacters; none of these can be written in XML 1.0.
  const QChar sozinho[] = {QChar(0xD800)};
  const QChar par[] = {QChar(0xD83D), QChar(0xDE00)}; // one character beyond the basic plane
  struct Caso {
    QString valor, lido;
  } casos[] = {
      {QStringLiteral("1.1.1\x07.01"), QStringLiteral("1.1.1?.01")},  // BEL in an account code
      {QStringLiteral("\x01" "A\x1f"), QStringLiteral("?A?")},
      {QString::fromUtf8("nul\0x", 5), QStringLiteral("nul?x")},
      {QStringLiteral("a") + QString(sozinho, 1) + QStringLiteral("b"), QStringLiteral("a?b")},
      {QString(QChar(0xDC00)), QStringLiteral("?")},
      {QStringLiteral("fim") + QChar(0xFFFE) + QChar(0xFFFF), QStringLiteral("fim??")},
      {QString(par, 2), QString(par, 2)},
      {QStringLiteral("\t\r\n"), QStringLiteral("\t\r\n")},
  };
  // Each value goes through serialize and parse on its own packet, so one bad character cannot
  // hide another. A valid surrogate pair and tab/CR/LF must come back unchanged.
  for (const Caso &c : casos) {
    DataPacket p;
    p.campos = {{QStringLiteral("ID"), QStringLiteral("string"), 60}};
    p.linhas = {{{QStringLiteral("ID"), c.valor}}};
    DataPacket lido;
    QString erro;
    ASSERT_TRUE(parseDataPacket(serializeDataPacket(p), &lido, &erro)) << erro.toStdString();
    // linhas.value(0) yields an empty row when nothing was parsed, so a lost row fails the
    // comparison instead of indexing out of range.
    EXPECT_EQ(lido.linhas.value(0).value(QStringLiteral("ID")), c.lido) << erro.toStdString();
  }
}

TEST(DataPacket, ColumnNamesTheFormatCannotCarryAreRefusedWhenDefinedAndWhenWritten) {
  // The refused names are: empty; a leading digit; a space; a colon; names starting with "xml" in
  // any case; a quote; a non-ASCII letter; and a control character.
  const QString recusados[] = {QString(), QStringLiteral("1A"), QStringLiteral("A B"), QStringLiteral("a:b"),
                               QStringLiteral("xmlns"), QStringLiteral("XMLX"), QStringLiteral("A\"B"),
                               QStringLiteral("CÓDIGO"), QStringLiteral("A\x07")};
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("CONFIG.XML"));
  for (const QString &nome : recusados) {
    const QList<DataPacketField> campos = {{QStringLiteral("CONTA"), QStringLiteral("string"), 20},
                                           {nome, QStringLiteral("string"), 20}};
    // The same name must be refused at three points: the validity check, MemTable::defineCampos
    // (which must also leave the table inactive), and writeDataPacket.
    EXPECT_FALSE(invalidFieldNames(campos).isEmpty()) << nome.toStdString();
    MemTable t;
    QString erro;
    EXPECT_FALSE(t.defineCampos(campos, &erro)) << nome.toStdString();
    EXPECT_FALSE(t.ativa());
    EXPECT_FALSE(writeDataPacket(arquivo, DataPacket{campos, {}}, &erro)) << nome.toStdString();
    // A refused write must not leave a file behind, partial or empty.
    EXPECT_FALSE(QFile::exists(arquivo));
    // A row value under an undeclared bad name is refused as well.
    DataPacket p{{campos[0]}, {{{QStringLiteral("CONTA"), QStringLiteral("1")}, {nome, QStringLiteral("x")}}}};
    EXPECT_FALSE(writeDataPacket(arquivo, p, &erro)) << nome.toStdString();
  }
  const QList<DataPacketField> repetida = {{QStringLiteral("CONTA"), QStringLiteral("string"), 20},
                                           {QStringLiteral("CONTA"), QStringLiteral("string"), 30}};
  // Two fields with the same name are reported, and the report text must contain "repetida".
  EXPECT_TRUE(invalidFieldNames(repetida).contains(QStringLiteral("repetida")));
  MemTable t;
  // Underscore, dot and hyphen are accepted in names, as long as the name does not start with a
  // digit.
  ASSERT_TRUE(t.defineCampos({{QStringLiteral("CONTA"), QStringLiteral("string"), 20},
                              {QStringLiteral("SEQ_TCE"), QStringLiteral("i4"), 0},
                              {QStringLiteral("_x.y-z"), QStringLiteral("string"), 1}}));
  EXPECT_TRUE(t.ativa());
  EXPECT_EQ(t.campos().size(), 3);
  EXPECT_TRUE(t.grava(arquivo));
}
